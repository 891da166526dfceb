// Numbers as text: plain shortest digits that read back exactly, and the reader that takes them back in the
// "C" locale whatever locale the process runs in.
#include "encoding/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

namespace {

using encoding::numberText;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(NumberText, TrickyValuesAreWrittenInPlainShortestDigits) {
    const std::pair<double, std::string> cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {350, "350"},
        {-4, "-4"},
        {1e15, "1000000000000000"},
        {1e16, "10000000000000000"},
        {9007199254740992.0, "9007199254740992"},  // 2^53
        {9007199254740994.0, "9007199254740994"},
        {std::ldexp(1.0, 70), "1180591620717411303424"},  // whole numbers in all their digits
        {1e23, "99999999999999991611392"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {-2.0 / 3.0, "-0.6666666666666666"},
        {1e-7, "0.0000001"},
        {-1.5e-5, "-0.000015"},
        {1e-4, "0.0001"},
        {123456789.125, "123456789.125"},
        {1234567.5, "1234567.5"},
        {4503599627370495.5, "4503599627370495.5"},
        {5e-324, "0." + std::string(323, '0') + "5"},
        {2.2250738585072014e-308, "0." + std::string(307, '0') + "22250738585072014"},
        {nan, "nan"},
        {-nan, "-nan"},
        {inf, "inf"},
        {-inf, "-inf"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(numberText(value), text);
    }
}

// The largest double is whole, and all its digits are written: check the start and the length instead.
TEST(NumberText, HugeWholeNumbersKeepEveryDigit) {
    const std::string max = numberText(std::numeric_limits<double>::max());
    EXPECT_EQ(max.size(), 309u);
    EXPECT_EQ(max.substr(0, 20), "17976931348623157081");
    EXPECT_EQ(numberText(-1e300).size(), 302u);
}

TEST(NumberText, WholeTypesAreWrittenAsTheyAre) {
    EXPECT_EQ(numberText(0), "0");
    EXPECT_EQ(numberText(-7), "-7");
    EXPECT_EQ(numberText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(numberText(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(numberText(9007199254740993LL), "9007199254740993");  // not rounded through a double
}

// Every finite double reads back as itself; none is written with an exponent.
TEST(NumberText, RandomValuesReadBackExactly) {
    std::mt19937_64 random(16);
    std::uniform_int_distribution<int> digits(0, 999999);
    for (int n = 0; n < 20000; ++n) {
        double v;
        const std::uint64_t bits = random();
        std::memcpy(&v, &bits, sizeof v);
        if (n % 2) v = digits(random) / 1000.0;  // the kind of value a save file holds
        if (!std::isfinite(v)) continue;
        const std::string text = numberText(v);
        ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        const auto back = encoding::numberFromText(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(*back, v) << text;
        ASSERT_EQ(std::signbit(*back), std::signbit(v) && v != 0) << text;
    }
}

TEST(NumberText, TheReaderTakesPlainDecimalNumbersOnly) {
    struct Case {
        std::string text;
        std::optional<double> leading;
        std::size_t length;
    };
    const Case cases[] = {
        {"42", 42, 2},        {"12abc", 12, 2},     {"-3.5x", -3.5, 4},   {".5", 0.5, 2},
        {"5.", 5, 2},         {"-.25", -0.25, 4},   {"1e300", 1e300, 5},  {"2.5e2 stars", 250, 5},
        {"1E-2", 0.01, 4},    {"3e+2", 300, 4},     {"7e", 7, 1},         {"7e+", 7, 1},
        {"0x1A", 0, 1},       {"1e-400", 0, 6},     {"", {}, 0},          {"-", {}, 0},
        {".", {}, 0},         {"+4", {}, 0},        {" 7", {}, 0},        {"--5", {}, 0},
        {"nan", {}, 0},       {"inf", {}, 0},       {"-inf", {}, 0},      {"1e999", {}, 0},
        {"\xFF" "5", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text: " + c.text);
        const auto got = encoding::leadingNumber(c.text);
        ASSERT_EQ(got.has_value(), c.leading.has_value());
        if (!got) continue;
        EXPECT_EQ(got->value, *c.leading);
        EXPECT_EQ(got->length, c.length);
        EXPECT_EQ(encoding::numberFromText(c.text).has_value(), c.length == c.text.size());
    }
}

// A process whose locale writes a decimal comma (German here, made into a folder of its own) still reads and
// writes a decimal point.
TEST(NumberText, TheLocaleOfTheProcessChangesNothing) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "number_text_locale";
    std::filesystem::create_directories(folder);
    const std::string make = "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' 2>/dev/null";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "localedef cannot make a German locale here";
    setenv("LOCPATH", folder.c_str(), 1);
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    const bool comma = std::localeconv()->decimal_point[0] == ',';
    const double plainReader = std::strtod("1180.25", nullptr);
    const auto back = encoding::numberFromText("1180.25");
    const std::string text = numberText(0.5);
    std::setlocale(LC_ALL, before.c_str());
    unsetenv("LOCPATH");
    if (!comma) GTEST_SKIP() << "this C library has no locale with a decimal comma";  // musl, in the browser
    EXPECT_EQ(plainReader, 1180);  // what the C library alone reads there
    EXPECT_EQ(back, 1180.25);
    EXPECT_EQ(text, "0.5");
}

}  // namespace
