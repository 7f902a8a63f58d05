#include "FolhaTest.h"
#include "model/Preco.h"

namespace {

using PrecoTest = FolhaTest;

TEST_F(PrecoTest, FolhaCusto3AndItsBreakEven) {
  FolhaCusto3();
  EXPECT_EQ(PrecoPorLucro(C("144.9")), 10.0f);
  EXPECT_EQ(PrecoPorMargem(C("55.0462")), 10.0f);
  const single breakEven = static_cast<single>(3.05 / 0.7397);
  EXPECT_EQ(PrecoPorLucro(C("0")), breakEven);
  EXPECT_EQ(PrecoPorMargem(C("0")), breakEven);
  EXPECT_EQ(SingleToText(breakEven), "4.123293");
  EXPECT_EQ(PrecoPorMargem(C("100")), -61.0f);  // divisor minus the commission
  // Profit of -100: the cost drops out.
  EXPECT_EQ(PrecoPorLucro(C("-100")), static_cast<single>(0.05 / 0.7397));
}

TEST_F(PrecoTest, RoundingPointsWithOnlyTheRawMaterial) {
  Module1::CustoLitro = C("3.3928");
  // Marked-up cost rounded to four decimals: 3.3928 x 1.333 = 4.5226024 -> 4.5226.
  EXPECT_EQ(PrecoPorLucro(C("33.3")), 4.5226f);
  // Net share 1 - 0.333 = 0.667, a divisor of four decimals.
  EXPECT_EQ(PrecoPorMargem(C("33.3")), static_cast<single>(3.3928 / 0.667));
}

TEST_F(PrecoTest, ZeroDivisorsAndOverflow) {
  Module1::CustoLitro = C("3");
  // Margin 100 with no commission yet: net share 0 equals the commission.
  ExpectFault(FaultKind::DivisionByZero, [] { PrecoPorMargem(C("100")); });
  // Taxes and commission adding up to exactly 100 %.
  Module1::TaxaImpostos = C("0.6");
  Module1::TaxaComissao = C("0.4");
  ExpectFault(FaultKind::DivisionByZero, [] { PrecoPorLucro(C("10")); });
  ExpectFault(FaultKind::InvalidOperation, [] { PrecoPorLucro(C("-100")); });
  // A target so large that the marked-up cost leaves the Currency range.
  Module1::TaxaComissao = C("0");
  Module1::CustoLitro = C("1000");
  ExpectFault(FaultKind::Overflow, [] { PrecoPorLucro(C("900000000000000")); });
}

TEST_F(PrecoTest, NegativePricesAreNotClamped) {
  Module1::CustoLitro = C("3");
  Module1::TaxaImpostos = C("0.7");
  Module1::TaxaComissao = C("0.5");
  EXPECT_LT(PrecoPorLucro(C("10")), 0.0f);
  Module1::TaxaImpostos = C("0");
  Module1::TaxaComissao = C("0.1");
  EXPECT_LT(PrecoPorMargem(C("150")), 0.0f);
}

}  // namespace
