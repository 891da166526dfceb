// Every entity kind against the class that carries it.
#include "flow/kind_classes.h"

#include "support/test_game.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(KindClasses, EveryKindHasOneClassThatNamesItAndEveryClassWithAClickHandlerAPlace) {
    starreef::testing::TestGame t;
    std::map<std::string, int> bound;
    for (const starreef::KindClass& c : starreef::kindClasses()) {
        SCOPED_TRACE(c.kind);
        ++bound[c.kind];
        const starreef::KindRow* row = starreef::findKind(c.kind);
        ASSERT_NE(row, nullptr) << "a class of a kind without a row";
        // The class gives itself the kind of its row, not another one.
        EXPECT_EQ(c.make(*t.game)->kind(), c.kind);
        if (c.clicks) EXPECT_GT(row->clickOrder, 0) << "a click handler but no place in the registration order";
    }
    for (const starreef::KindRow& row : starreef::kindTable()) EXPECT_EQ(bound[row.name], 1) << row.name;
}

}  // namespace
