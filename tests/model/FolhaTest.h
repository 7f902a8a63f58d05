#pragma once

#include <gtest/gtest.h>

#include "model/Module1.h"
#include "model_support/Folhas.h"
#include "numbers/NumberText.h"
#include "numbers_support/ExpectFault.h"

// Starts every test from the cost sheet of a fresh process.
class FolhaTest : public ::testing::Test {
 protected:
  void SetUp() override { FolhaZerada(); }
  void TearDown() override { FolhaZerada(); }
};

inline Currency C(const char* text) {
  return ReadCurrency(text);
}
