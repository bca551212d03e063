/*
 * Pins down how a statistic turns its base value and its modifiers into one float, and when it
 * reports a change. Modifiers are filed by name and take part in the sum according to their kind.
 * A change marks the cached value stale before it calls the single callback slot, and the next
 * read computes the value again and keeps it. Several tests therefore read once to settle the
 * cache, make a change, and then look at the value, the dirty flag and the number of calls.
 * Parameterised suites cover removals without a match, conversion to int and the text of numbers.
 */
#include "player/float_player_statistic.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <ostream>
#include <type_traits>
#include <string>
#include <vector>

#include "player/modifier.hpp"

namespace hb {
namespace {

using MT = ModifierType;

// The numbers are part of the data, so reordering the enumerators would change what a stored
// modifier does. The static_assert stops the build if the underlying type changes; the values are
// checked at run time.
TEST(ModifierType, StoredAsThe32BitValuesOfTheData) {
  static_assert(std::is_same_v<std::underlying_type_t<ModifierType>, int32_t>);
  EXPECT_EQ(static_cast<int32_t>(MT::Base), 0);
  EXPECT_EQ(static_cast<int32_t>(MT::Additive), 1);
  EXPECT_EQ(static_cast<int32_t>(MT::Multiplier), 2);
  const Modifier m("Items", "Items", MT::Additive, 4.0f);
  EXPECT_EQ(m.name, "Items");
  EXPECT_EQ(m.source, "Items");
  EXPECT_EQ(m.modifierType, MT::Additive);
  EXPECT_EQ(m.value, 4.0f);
}

TEST(FloatPlayerStatistic, WithoutModifiersIsItsBaseValue) {
  FloatPlayerStatistic maxHp("MaxHP", 20.0f);
  EXPECT_EQ(maxHp.name, "MaxHP");
  EXPECT_EQ(maxHp.baseValue, 20.0f);
  EXPECT_TRUE(maxHp.Modifiers().empty());
  // A new statistic starts dirty, so its first read has to compute the value even though nothing
  // was added.
  EXPECT_TRUE(maxHp.IsDirty());
  EXPECT_EQ(maxHp.GetValue(), 20.0f);
  EXPECT_EQ(maxHp.ToString(), "MaxHP at (20 + 0) * 1 + 0");
}

// (base + Base modifiers) x the product of the Multipliers + the Additives, and the text that shows it.
TEST(FloatPlayerStatistic, ValueAndTextFollowTheFormula) {
  struct Case {
    const char* what;
    const char* name;
    float base;
    std::vector<Modifier> modifiers;
    float value;
    const char* text;
  };
  // First row traced: (20 + 5) * 1.5 + 2 = 39.5. The inputs, such as 1.25 and 4.5, are exact in
  // binary, so the results can be compared with EXPECT_EQ and need no tolerance.
  const Case cases[] = {
      {"base, multiplier and additive", "MaxHP", 20.0f,
       {Modifier("b", "Skill", MT::Base, 5.0f), Modifier("m", "Skill", MT::Multiplier, 1.5f),
        Modifier("a", "Items", MT::Additive, 2.0f)},
       39.5f, "MaxHP at (20 + 5) * 1.5 + 2"},
      {"the attack example", "Attack", 5.0f, {Modifier("Items", "Items", MT::Additive, 3.0f)}, 8.0f,
       "Attack at (5 + 0) * 1 + 3"},
      {"multipliers compound and leave the additive part alone", "Speed", 2.0f,
       {Modifier("x2", "Skill", MT::Multiplier, 2.0f), Modifier("x3", "Skill", MT::Multiplier, 3.0f),
        Modifier("plus", "Skill", MT::Additive, 1.0f)},
       13.0f, "Speed at (2 + 0) * 6 + 1"},
      {"a multiplier of zero leaves exactly the additive sum", "AttractionRange", 7.0f,
       {Modifier("b", "Skill", MT::Base, 3.0f), Modifier("a1", "Skill", MT::Additive, 2.5f),
        Modifier("a2", "Items", MT::Additive, 1.25f),
        Modifier("LevelVictoryModifier", "LevelController", MT::Multiplier, 0.0f)},
       3.75f, "AttractionRange at (7 + 3) * 0 + 3.75"},
      {"nothing is clamped", "Defence", 1.0f, {Modifier("curse", "Skill", MT::Additive, -4.5f)}, -3.5f,
       "Defence at (1 + 0) * 1 + -4.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FloatPlayerStatistic s(c.name, c.base);
    // Names within a row must differ, because a repeated name would replace the earlier modifier
    // and the row would test fewer of them than it lists.
    for (const Modifier& m : c.modifiers) s.AddModifier(m);
    EXPECT_EQ(s.GetValue(), c.value);
    EXPECT_EQ(static_cast<float>(s), c.value);
    // Guards the implicit conversion: making the operator explicit would break code that reads a
    // statistic as a plain float.
    const float implicitRead = s;
    EXPECT_EQ(implicitRead, c.value);
    EXPECT_EQ(s.ToString(), c.text);
  }
}

TEST(FloatPlayerStatistic, MultipliesThenAddsInSinglePrecisionWithoutFusing) {
  // (1 + 2^-12)^2 = 1 + 2^-11 + 2^-24 rounds (to even) to 1 + 2^-11 in float, so the separate multiply then add
  // gives exactly 0; a fused multiply-add, or the same formula in double, would give 2^-24.
  const float a = 1.0f + 1.0f / 4096.0f;
  FloatPlayerStatistic s("Attack", a);
  s.AddModifier(Modifier("m", "Skill", MT::Multiplier, a));
  // 1/2048 is 2^-11, so this additive is the exact negative of the rounded product, and whatever
  // is left over comes from the way of computing.
  s.AddModifier(Modifier("a", "Skill", MT::Additive, -(1.0f + 1.0f / 2048.0f)));
  EXPECT_EQ(s.GetValue(), 0.0f);
}

// Skills stacking on one statistic may multiply it past any float; the hero's speed, reach and health stay finite.
TEST(FloatPlayerStatistic, AValuePastTheLimitIsHeldAtItAndAnInfiniteProductOfZeroIsZero) {
  FloatPlayerStatistic s("MovementSpeed", 1.0f);
  // Thirteen factors of 1000 make 10^39, above the largest float of about 3.4 * 10^38, so the
  // product becomes infinite. Each needs its own name to stack.
  for (int i = 10; i < 23; ++i) s.AddModifier(Modifier("x" + std::to_string(i), "Skill", MT::Multiplier, 1000.0f));
  EXPECT_EQ(s.GetValue(), FloatPlayerStatistic::kLimit);
  // The base part is now 1 - 2 = -1, which turns the infinite product negative and tests the lower
  // limit.
  s.AddModifier(Modifier("curse", "Skill", MT::Base, -2.0f));
  EXPECT_EQ(s.GetValue(), -FloatPlayerStatistic::kLimit);
  // The limit also keeps the conversion defined: -1000000000 fits in a 32-bit int, while casting
  // an infinite float to int is undefined behaviour.
  EXPECT_EQ(static_cast<int>(s), -1000000000);
  // In floating point this product is NaN, which compares unequal even to itself and would spoil
  // later comparisons; the expected value is a plain 0.
  s.AddModifier(Modifier("zero", "Skill", MT::Multiplier, 0.0f));  // after the others: infinity times 0
  EXPECT_EQ(s.GetValue(), 0.0f);
}

TEST(FloatPlayerStatistic, ModifiersOfAnUnknownKindAreSkipped) {
  FloatPlayerStatistic s("Attack", 5.0f);
  // The enum has a fixed underlying type, so 7 is a valid value without an enumerator. Its 100
  // must show up neither in the value nor in the text.
  s.AddModifier(Modifier("odd", "Skill", static_cast<ModifierType>(7), 100.0f));
  EXPECT_EQ(s.GetValue(), 5.0f);
  EXPECT_EQ(s.ToString(), "Attack at (5 + 0) * 1 + 0");
}

TEST(FloatPlayerStatistic, AddingAPresentNameReplacesInsteadOfStacking) {
  FloatPlayerStatistic s("Attack", 10.0f);
  int notified = 0;
  s.onStatisticModified = [&] { ++notified; };
  s.AddModifier(Modifier("Items", "Items", MT::Additive, 3.0f));
  // Same name but another source: the name alone decides what is replaced. The value is 10 + 5 =
  // 15, where stacking would give 18, and the replacement notifies just as the first add does.
  s.AddModifier(Modifier("Items", "Skill", MT::Additive, 5.0f));
  EXPECT_EQ(s.GetValue(), 15.0f);
  ASSERT_EQ(s.Modifiers().size(), 1u);
  EXPECT_EQ(s.Modifiers().at("Items").source, "Skill");
  EXPECT_EQ(notified, 2);
}

TEST(FloatPlayerStatistic, ReplacingByNameMayChangeTheKind) {
  FloatPlayerStatistic s("Attack", 10.0f);
  s.AddModifier(Modifier("power", "Skill", MT::Additive, 3.0f));
  EXPECT_EQ(s.GetValue(), 13.0f);
  // The old additive 3 has to go along with its kind: 10 * 3 = 30, while a leftover would make it
  // 33.
  s.AddModifier(Modifier("power", "Skill", MT::Multiplier, 3.0f));
  EXPECT_EQ(s.GetValue(), 30.0f);
  EXPECT_EQ(s.ToString(), "Attack at (10 + 0) * 3 + 0");
}

TEST(FloatPlayerStatistic, RemoveModifierTakesThatNameAwayAndNotifies) {
  FloatPlayerStatistic s("MaxHP", 20.0f);
  int notified = 0;
  s.AddModifier(Modifier("DevToolsAddPlayerHP", "DevMenu", MT::Additive, 2000.0f));
  EXPECT_EQ(s.GetValue(), 2020.0f);
  // Set after the add, so that the count holds the removal alone.
  s.onStatisticModified = [&] { ++notified; };
  s.RemoveModifier("DevToolsAddPlayerHP");
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(s.Modifiers().empty());
  EXPECT_EQ(s.GetValue(), 20.0f);
}

TEST(FloatPlayerStatistic, RemoveModifiersTakesEverySourceMatchAndNotifiesOnce) {
  FloatPlayerStatistic s("Attack", 5.0f);
  s.AddModifier(Modifier("s1", "Skill", MT::Base, 1.0f));
  s.AddModifier(Modifier("s2", "Skill", MT::Additive, 2.0f));
  s.AddModifier(Modifier("s3", "Skill", MT::Multiplier, 2.0f));
  s.AddModifier(Modifier("Items", "Items", MT::Additive, 3.0f));
  int notified = 0;
  s.onStatisticModified = [&] { ++notified; };
  // One modifier of each kind goes, and the value drops from (5 + 1) * 2 + 5 = 17 to 5 + 3 = 8. A
  // single call for the whole batch means a listener doesn't run once per modifier removed.
  s.RemoveModifiers("Skill");
  EXPECT_EQ(notified, 1);
  ASSERT_EQ(s.Modifiers().size(), 1u);
  EXPECT_EQ(s.Modifiers().begin()->first, "Items");
  EXPECT_EQ(s.GetValue(), 8.0f);
}

struct NoMatchCase {
  const char* description;
  // A plain function pointer is enough because the lambdas in the table capture nothing; one with
  // a capture would not convert.
  void (*remove)(FloatPlayerStatistic&);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. It makes a failure show the description instead of raw bytes.
void PrintTo(const NoMatchCase& c, std::ostream* os) { *os << c.description; }

class RemovalThatMatchesNothing : public ::testing::TestWithParam<NoMatchCase> {};

TEST_P(RemovalThatMatchesNothing, ChangesNothingAndNotifiesNobody) {
  FloatPlayerStatistic s("Attack", 5.0f);
  s.AddModifier(Modifier("Items", "Items", MT::Additive, 3.0f));
  // This read clears the dirty flag. Without it the IsDirty check below would fail for a reason
  // unrelated to the removal.
  EXPECT_EQ(s.GetValue(), 8.0f);
  int notified = 0;
  s.onStatisticModified = [&] { ++notified; };
  SCOPED_TRACE(GetParam().description);
  GetParam().remove(s);
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(s.Modifiers().size(), 1u);
  EXPECT_FALSE(s.IsDirty());
  EXPECT_EQ(s.GetValue(), 8.0f);
}

// Matching is exact, so "items" does not find "Items". The tests are named by index because the
// descriptions contain spaces, which GoogleTest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    FloatPlayerStatistic, RemovalThatMatchesNothing,
    ::testing::Values(NoMatchCase{"absent name", [](FloatPlayerStatistic& s) { s.RemoveModifier("Skill"); }},
                      NoMatchCase{"absent source", [](FloatPlayerStatistic& s) { s.RemoveModifiers("Skill"); }},
                      NoMatchCase{"source differs in case", [](FloatPlayerStatistic& s) { s.RemoveModifiers("items"); }},
                      NoMatchCase{"name given as source", [](FloatPlayerStatistic& s) { s.RemoveModifier("items"); }}),
    [](const ::testing::TestParamInfo<NoMatchCase>& p) { return "Case" + std::to_string(p.index); });

// The callback slot stays empty here, so adding and both ways of removing must cope with having
// nobody to call.
TEST(FloatPlayerStatistic, RemovalsWithoutACallbackAreFine) {
  FloatPlayerStatistic s("Attack", 5.0f);
  s.AddModifier(Modifier("a", "Skill", MT::Additive, 1.0f));
  s.RemoveModifier("a");
  s.AddModifier(Modifier("a", "Skill", MT::Additive, 1.0f));
  s.RemoveModifiers("Skill");
  EXPECT_EQ(s.GetValue(), 5.0f);
}

struct IntCase {
  float baseValue;
  std::vector<Modifier> modifiers;
  int expected;
};

void PrintTo(const IntCase& c, std::ostream* os) {
  *os << "base " << c.baseValue << " with " << c.modifiers.size() << " modifier(s) -> " << c.expected;
}

class IntConversion : public ::testing::TestWithParam<IntCase> {};

// Truncation differs from rounding and from floor below zero: -2.9 gives -2, where both of the
// others give -3.
TEST_P(IntConversion, TruncatesTowardZero) {
  const IntCase& c = GetParam();
  FloatPlayerStatistic s("Defence", c.baseValue);
  for (const Modifier& m : c.modifiers) s.AddModifier(m);
  EXPECT_EQ(static_cast<int>(s), c.expected);
}

// The 1.15 row depends on single precision: 1.15f is slightly below 1.15, and 20 times it is about
// 22.9999995, which rounds to 23 as a float. Computed in double it would stay below 23 and
// truncate to 22.
INSTANTIATE_TEST_SUITE_P(
    FloatPlayerStatistic, IntConversion,
    ::testing::Values(IntCase{4.99f, {}, 4}, IntCase{1.0f, {Modifier("a", "Items", MT::Additive, 0.5f)}, 1},
                      IntCase{2.9f, {}, 2}, IntCase{-2.9f, {}, -2}, IntCase{-0.5f, {}, 0}, IntCase{3.0f, {}, 3},
                      IntCase{20.0f, {Modifier("m", "Skill", MT::Multiplier, 1.15f)}, 23},
                      IntCase{0.0f, {Modifier("a", "Skill", MT::Additive, -7.75f)}, -7}),
    [](const ::testing::TestParamInfo<IntCase>& p) { return "Case" + std::to_string(p.index); });

TEST(FloatPlayerStatistic, TheCallbackAlreadySeesTheNewValue) {
  FloatPlayerStatistic s("MaxHP", 20.0f);
  // Fills the cache with 20, so a callback that ran before the value was marked stale would record
  // the old number.
  EXPECT_EQ(s.GetValue(), 20.0f);
  std::vector<float> seen;
  s.onStatisticModified = [&] { seen.push_back(s.GetValue()); };
  s.AddModifier(Modifier("Items", "Items", MT::Additive, 10.0f));
  s.AddModifier(Modifier("DevToolsAddPlayerHP", "DevMenu", MT::Additive, 2000.0f));
  s.RemoveModifier("Items");
  s.RemoveModifiers("DevMenu");
  EXPECT_EQ(seen, (std::vector<float>{30.0f, 2030.0f, 2020.0f, 20.0f}));
}

TEST(FloatPlayerStatistic, TheCallbackIsOneSlotThatCanBeReplacedOrChained) {
  FloatPlayerStatistic s("AttractionRange", 1.0f);
  std::vector<std::string> calls;
  s.onStatisticModified = [&] { calls.push_back("first"); };
  s.onStatisticModified = [&] { calls.push_back("replacement"); };
  // Chaining needs a copy taken before the assignment, since assigning overwrites the slot. The
  // new closure holds that copy by value; if it called the slot itself, it would call itself
  // without end.
  auto previous = s.onStatisticModified;
  s.onStatisticModified = [&calls, previous] {
    previous();
    calls.push_back("chained");
  };
  s.AddModifier(Modifier("a", "Skill", MT::Additive, 1.0f));
  EXPECT_EQ(calls, (std::vector<std::string>{"replacement", "chained"}));
}

TEST(FloatPlayerStatistic, ACallbackMayReassignTheSlotWhileItRuns) {
  FloatPlayerStatistic s("Attack", 1.0f);
  int firstCalls = 0;
  int secondCalls = 0;
  const std::string padding(64, 'x');  // makes the closure own heap memory, so a self-destruction would show
  s.onStatisticModified = [&, padding] {
    ++firstCalls;
    // Assigning here would destroy the closure that is still running unless the statistic keeps it
    // alive for the call. The padding is read afterwards for that reason.
    s.onStatisticModified = [&] { ++secondCalls; };
    EXPECT_EQ(padding.size(), 64u);
  };
  s.AddModifier(Modifier("a", "Skill", MT::Additive, 1.0f));
  // The replacement takes effect from the next change on, so each callback ends with one call.
  s.AddModifier(Modifier("b", "Skill", MT::Additive, 1.0f));
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 1);
}

TEST(FloatPlayerStatistic, ValueIsComputedOnlyAfterAChange) {
  FloatPlayerStatistic s("Speed", 3.0f);
  EXPECT_TRUE(s.IsDirty());
  const float first = s.GetValue();
  EXPECT_FALSE(s.IsDirty());
  // A second read must give the same number and leave the flag clear, as must the conversion
  // operator.
  EXPECT_EQ(s.GetValue(), first);
  EXPECT_EQ(static_cast<float>(s), first);
  EXPECT_FALSE(s.IsDirty());  // reads between changes use the cache

  s.AddModifier(Modifier("fast", "Skill", MT::Multiplier, 2.0f));
  EXPECT_TRUE(s.IsDirty());
  EXPECT_EQ(s.GetValue(), 6.0f);
  EXPECT_FALSE(s.IsDirty());
  EXPECT_EQ(s.GetValue(), 6.0f);

  s.RemoveModifiers("Skill");
  EXPECT_TRUE(s.IsDirty());
  EXPECT_EQ(s.GetValue(), 3.0f);

  // Reuses the name "fast" with another kind, after the removal by source, so that removal by name
  // is also seen to make the value stale: 3 + 1 = 4, then 3 again.
  s.AddModifier(Modifier("fast", "Skill", MT::Base, 1.0f));
  EXPECT_EQ(s.GetValue(), 4.0f);
  s.RemoveModifier("fast");
  EXPECT_TRUE(s.IsDirty());
  EXPECT_EQ(s.GetValue(), 3.0f);

  (void)s.ToString();  // computed afresh, leaves the cache alone
  EXPECT_FALSE(s.IsDirty());
}

TEST(FloatPlayerStatistic, ReplacingTheWholeSetIsAChange) {
  FloatPlayerStatistic s("Attack", 5.0f);
  EXPECT_EQ(s.GetValue(), 5.0f);
  int notified = 0;
  s.onStatisticModified = [&] { ++notified; };
  std::map<std::string, Modifier> set;
  // The map is built by hand, so its key has to repeat the modifier's name, as AddModifier would
  // file it.
  set.emplace("Items", Modifier("Items", "Items", MT::Additive, 3.0f));
  // Swapping in a whole set counts as one change however many entries it holds: one call, and a
  // stale cache.
  s.Modifiers(std::move(set));
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(s.IsDirty());
  EXPECT_EQ(s.GetValue(), 8.0f);
}

struct FormatCase {
  float number;
  const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class GeneralFloatFormat : public ::testing::TestWithParam<FormatCase> {};

// The shortest text that reads back as the same float, hence 0.1 and not 0.100000001.
TEST_P(GeneralFloatFormat, WritesTheShortestRoundTripText) {
  SCOPED_TRACE(GetParam().text);
  EXPECT_EQ(FormatGeneralFloat(GetParam().number), GetParam().text);
}

// The rows sit on both sides of the switch to exponents: 1234567 is written out but 1e7 becomes
// 1E+07, and 0.0001 is written out but 1e-5 becomes 1E-05. The exponent has a sign and at least
// two digits. The smallest denormal is about 1.4E-45, yet 1E-45 already reads back as it.
INSTANTIATE_TEST_SUITE_P(
    FloatPlayerStatistic, GeneralFloatFormat,
    ::testing::Values(FormatCase{5.0f, "5"}, FormatCase{1.5f, "1.5"}, FormatCase{0.1f, "0.1"},
                      FormatCase{-2.0f, "-2"}, FormatCase{0.0f, "0"}, FormatCase{39.5f, "39.5"},
                      FormatCase{100.0f, "100"}, FormatCase{2000.0f, "2000"}, FormatCase{-0.5f, "-0.5"},
                      FormatCase{1.15f, "1.15"}, FormatCase{0.3f, "0.3"}, FormatCase{1234567.0f, "1234567"},
                      FormatCase{1e7f, "1E+07"}, FormatCase{12345678.0f, "1.2345678E+07"},
                      FormatCase{0.0001f, "0.0001"}, FormatCase{0.00012f, "0.00012"}, FormatCase{1e-5f, "1E-05"},
                      FormatCase{-1.5e-5f, "-1.5E-05"}, FormatCase{std::numeric_limits<float>::max(), "3.4028235E+38"},
                      FormatCase{std::numeric_limits<float>::denorm_min(), "1E-45"},
                      FormatCase{std::numeric_limits<float>::infinity(), "Infinity"},
                      FormatCase{-std::numeric_limits<float>::infinity(), "-Infinity"},
                      FormatCase{std::numeric_limits<float>::quiet_NaN(), "NaN"}),
    [](const ::testing::TestParamInfo<FormatCase>& p) { return "Case" + std::to_string(p.index); });

}  // namespace
}  // namespace hb
