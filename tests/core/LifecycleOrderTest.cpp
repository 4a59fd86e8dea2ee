/*
 * Checks two orders: the one in which behaviours get their Start, and the one in which
 * EnabledInstances lists its entries. Starters write their labels to the shared list of starts,
 * which the fixture's constructor empties for each test. The instance list is static too, so its
 * test takes out everything it added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EnabledInstances.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

std::vector<std::string> starts;

class Starter : public lumo::Behaviour {
    LUMO_BEHAVIOUR(Starter)
public:
    std::string label;
    std::string addsOnStart;  // a new Starter with this label joins during this one's Start

private:
    void Start() {
        starts.push_back(label);
        // The added Starter has an empty addsOnStart of its own, so the chain stops after one.
        if (!addsOnStart.empty())
            lumo::GameObject::Create(addsOnStart).AddComponent<Starter>().label = addsOnStart;
    }
};

class StartOrder : public lumo::test::EngineFixture {
protected:
    StartOrder() { starts.clear(); }
    Starter& Add(const std::string& label, bool enabled = true) {
        Starter& starter = ActiveScene().CreateObject(label).AddComponent<Starter>();
        // Setting the label and the enabled state after AddComponent is early enough, because
        // Start waits for a frame to run.
        starter.label = label;
        starter.SetEnabled(enabled);
        return starter;
    }
};

TEST_F(StartOrder, StartsRunInPendingOrderAndOnesAddedMeanwhileStartInTheSamePass) {
    Add("a");
    Starter& waiting = Add("waiting", false);
    Add("c").addsOnStart = "added";
    Add("e");
    RunFrames(1);
    // "added" joined while "c" was starting, yet it follows "e": a newcomer goes to the end of the
    // pending ones, and the same pass still reaches it.
    EXPECT_EQ(starts, (std::vector<std::string>{"a", "c", "e", "added"}));

    starts.clear();
    RunFrames(1);
    EXPECT_TRUE(starts.empty()) << "a start ran twice, or the disabled one started";
    waiting.SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(starts, std::vector<std::string>{"waiting"});
}

// Those that wait keep the order in which they became pending, not the order of enabling.
TEST_F(StartOrder, WaitingOnesKeepTheirPendingOrder) {
    Starter& first = Add("first", false);
    Add("ready");
    Starter& second = Add("second", false);
    Starter& third = Add("third", false);
    RunFrames(1);
    EXPECT_EQ(starts, std::vector<std::string>{"ready"});

    // Enabled in reverse, so starting by order of enabling would give third, second, first.
    third.SetEnabled(true);
    second.SetEnabled(true);
    first.SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(starts, (std::vector<std::string>{"ready", "first", "second", "third"}));
}

struct Item {
    int id;
};
using Items = lumo::EnabledInstances<Item>;

std::vector<int> Ids() {
    std::vector<int> ids;
    for (const Item* item : Items::All()) ids.push_back(item->id);
    return ids;
}

TEST(EnabledInstances, KeepEnableOrderAcrossRemovalsAnywhere) {
    // Sized up front, because the list holds pointers to the elements and a growing vector would
    // move them.
    std::vector<Item> items(8);
    for (int i = 0; i < 8; ++i) {
        items[i].id = i;
        Items::Add(&items[i]);
    }
    // One removal each from the middle, the front and the back.
    Items::Remove(&items[3]);
    Items::Remove(&items[0]);
    Items::Remove(&items[7]);
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 4, 5, 6}));

    // Enabled again: it goes to the end. Unknown or repeated calls change nothing.
    Items::Add(&items[0]);
    Items::Add(&items[0]);
    // Item 3 is out of the list at this point, so this does nothing. Removing 5 then leaves 1, 2,
    // 4, 6, 0, and adding 3 puts it last.
    Items::Remove(&items[3]);
    Items::Remove(&items[5]);
    Items::Add(&items[3]);
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 4, 6, 0, 3}));

    // The static list outlives this local vector, so no pointer into it may stay behind.
    for (Item& item : items) Items::Remove(&item);
    EXPECT_TRUE(Items::All().empty());
    Items::Add(&items[2]);
    EXPECT_EQ(Ids(), std::vector<int>{2});
    Items::Remove(&items[2]);
}

}  // namespace
