/*
 * Drives the loader purely through reflection: it registers a two-object template, sets the amount
 * by field name, calls the load method by name and counts the trees present after one frame.
 */
#include <gtest/gtest.h>

#include "exercises/entity_loader.h"
#include "platform/core/reflection.h"
#include "platform/core/resources.h"
#include "support/test_world.h"

using testing_support::TestWorld;

TEST(EntityLoader, LoadEntitiesCreatesAmountToLoadCopiesAndNothingForZeroOrLess) {
    // A small stand-in: a root with one child, so a copy is a whole tree.
    engine::Resources::RegisterTemplate({"Q4Entity", [] {
                                             auto* root = engine::World::Current().CreateObject("Q4Entity");
                                             engine::World::Current().CreateObject("Body", root);
                                             return root;
                                         }});
    const engine::TypeInfo* type = engine::Reflection::Find("EntityLoader");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->field("AmountToLoad"), nullptr);

    struct Case {
        int32_t amount;
        int expected;
    };
    for (Case c : {Case{3, 3}, Case{1, 1}, Case{0, 0}, Case{-2, 0}}) {
        // A new world per case, so the copies made for one amount are not counted for the next.
        TestWorld w;
        auto* loader = w.CreateObject("loader")->AddComponent<EntityLoader>();
        ASSERT_TRUE(type->field("AmountToLoad")->set(loader, engine::Value(c.amount)));
        ASSERT_TRUE(engine::Reflection::Call("EntityLoader", "LoadEntities", loader, {}).ok);
        w.RunFrames(1);
        int copies = 0;
        for (engine::GameObject* o : w.Objects())
            if (o->name == "Q4Entity" && o->childCount() == 1 && !o->parent()) ++copies;
        EXPECT_EQ(copies, c.expected) << "AmountToLoad " << c.amount;
        // One object is the loader and each copy adds a root and its child, so 3 copies give 1 + 2
        // * 3 = 7 objects. This also catches stray objects that the name filter above skips.
        EXPECT_EQ(w.Objects().size(), 1u + 2u * c.expected) << "AmountToLoad " << c.amount;
    }
}
