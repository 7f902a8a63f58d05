#include "FolhaTest.h"
#include "model/Lucro.h"

namespace {

using LucroTest = FolhaTest;

TEST_F(LucroTest, FolhaCusto3AtAPriceOf10) {
  FolhaCusto3();
  const AnaliseDoPreco a = AnaliseLucro(C("10"));
  EXPECT_EQ(Module1::FaturaLitro, C("7.897"));
  EXPECT_EQ(Module1::ContribLitro, C("4.347"));
  EXPECT_EQ(a.Fator, 2.449f);
  EXPECT_EQ(a.LucroPct, 144.9f);
  EXPECT_EQ(a.MargemPct, 55.04622f);
  EXPECT_EQ(SingleToText(a.MargemPct), "55.04622");

  const TotaisDoVolume t = TotaisVolume(C("100"));
  EXPECT_EQ(t.FaturaTotal, C("789.7"));
  EXPECT_EQ(t.ContribTotal, C("434.7"));
  const TotaisDoVolume t15 = TotaisVolume(C("1.5"));
  EXPECT_EQ(t15.FaturaTotal, C("11.8455"));
  EXPECT_EQ(t15.ContribTotal, C("6.5205"));
}

TEST_F(LucroTest, RatiosFollowTheSheet) {
  const struct {
    const char *custo, *impostos, *preco;
    single fator, lucro, margem;
  } rows[] = {
      // Only the raw material entered: invoice = price.
      {"4", "0", "10", 2.5f, 150.0f, 60.0f},
      // Price at cost: all zero, factor 1.
      {"3", "0", "3", 1.0f, 0.0f, 0.0f},
      // Below the outlay: negative, never clamped.
      {"4", "0", "2", 0.5f, -50.0f, -100.0f},
  };
  for (const auto& r : rows) {
    Module1::CustoLitro = C(r.custo);
    Module1::TaxaImpostos = C(r.impostos);
    const AnaliseDoPreco a = AnaliseLucro(C(r.preco));
    EXPECT_EQ(a.Fator, r.fator) << r.preco;
    EXPECT_EQ(a.LucroPct, r.lucro) << r.preco;
    EXPECT_EQ(a.MargemPct, r.margem) << r.preco;
  }
}

TEST_F(LucroTest, TotalsUseTheLastAnalysedPrice) {
  EXPECT_EQ(TotaisVolume(C("100")).FaturaTotal, Currency{});  // nothing analysed yet
  FolhaCusto3();
  AnaliseLucro(C("10"));
  Module1::CustoLitro = C("5");  // the sheet changes; the per-litre values stay
  const TotaisDoVolume t = TotaisVolume(C("-2"));
  EXPECT_EQ(t.FaturaTotal, C("-15.794"));
  EXPECT_EQ(t.ContribTotal, C("-8.694"));
  EXPECT_EQ(TotaisVolume(C("0")).ContribTotal, Currency{});
}

TEST_F(LucroTest, AZeroDivisorFaultsAfterThePerLitreValuesAreStored) {
  // No cost at all: the factor is 0 / 0, yet invoice and contribution stay stored.
  ExpectFault(FaultKind::InvalidOperation, [] { AnaliseLucro(C("0")); });
  Module1::CustoLitro = Currency{};
  ExpectFault(FaultKind::DivisionByZero, [] { AnaliseLucro(C("10")); });
  EXPECT_EQ(Module1::FaturaLitro, C("10"));
  EXPECT_EQ(Module1::ContribLitro, C("10"));

  // A net invoice that rounds to zero: price 0.0001 with taxes above 50 %.
  Module1::CustoLitro = C("1");
  Module1::TaxaImpostos = C("0.6");
  ExpectFault(FaultKind::DivisionByZero, [] { AnaliseLucro(C("0.0001")); });
  EXPECT_EQ(Module1::FaturaLitro, Currency{});
  EXPECT_EQ(Module1::ContribLitro, C("-1"));
}

TEST_F(LucroTest, AmountsBeyondTheRangeOverflow) {
  FolhaCusto3();
  ExpectFault(FaultKind::Overflow, [] { AnaliseLucro(C("900000000000000")); });
  AnaliseLucro(C("10"));
  ExpectFault(FaultKind::Overflow, [] { TotaisVolume(C("900000000000000")); });
}

}  // namespace
