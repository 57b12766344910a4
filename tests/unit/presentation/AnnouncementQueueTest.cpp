// Announcements take turns: the first shows at once, the next when the first's object has been
// switched off or destroyed, in the order they asked; a request whose owner is gone is dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "presentation/AnnouncementQueue.h"
#include "support/TestHarness.h"

namespace {

class AnnouncementQueueTest : public ::testing::Test {
protected:
    AnnouncementQueueTest() {
        GameObject::Create("Queue")->AddComponent<AnnouncementQueue>();
        for (const char* name : {"banner", "panel", "card"}) {
            GameObject* o = GameObject::Create(name);
            o->SetActive(false);
            panels.push_back(o);
        }
        h.RunFrame();
    }
    // Asks for a turn that switches panel i on.
    AnnouncementQueue::Ticket Ask(int i, GameObject* owner = nullptr) {
        return AnnouncementQueue::Request(panels[i]->name(), owner, [this, i] {
            shown.push_back(panels[i]->name());
            panels[i]->SetActive(true);
            return panels[i];
        });
    }
    TestHarness h;
    std::vector<GameObject*> panels;
    std::vector<std::string> shown;
};

TEST_F(AnnouncementQueueTest, OneAtATimeInTheOrderAsked) {
    Ask(0);
    Ask(1);
    Ask(2);
    EXPECT_EQ(shown, std::vector<std::string>{"banner"}) << "the first shows at once, inside the call";
    EXPECT_EQ(AnnouncementQueue::Showing(), "banner");
    EXPECT_EQ(AnnouncementQueue::Waiting(), 2);
    h.RunFrames(30);
    EXPECT_EQ(shown.size(), 1u) << "nothing is cut short";
    panels[0]->SetActive(false);
    h.RunFrame();
    EXPECT_EQ(shown, (std::vector<std::string>{"banner", "panel"}));
    Destroy(panels[1]);  // a panel that removes itself
    h.RunFrames(2);
    EXPECT_EQ(shown, (std::vector<std::string>{"banner", "panel", "card"}));
    panels[2]->SetActive(false);
    h.RunFrame();
    EXPECT_EQ(AnnouncementQueue::Showing(), "");
}

TEST_F(AnnouncementQueueTest, EndWithdrawsAndAGoneOwnerDropsTheRequest) {
    GameObject* owner = GameObject::Create("Owner");
    const auto first = Ask(0);
    const auto second = Ask(1, owner);
    const auto third = Ask(2);
    AnnouncementQueue::End(third);  // withdrawn while waiting
    EXPECT_FALSE(AnnouncementQueue::Pending(third));
    Destroy(owner);
    h.RunFrame();
    AnnouncementQueue::End(first);  // ended by its ticket, its panel still on
    EXPECT_FALSE(AnnouncementQueue::Pending(second));
    EXPECT_EQ(shown, std::vector<std::string>{"banner"});
    EXPECT_EQ(AnnouncementQueue::Showing(), "");
}

TEST_F(AnnouncementQueueTest, AShowThatShowsNothingGivesTheTurnOn) {
    AnnouncementQueue::Request("nothing", nullptr, [] { return static_cast<GameObject*>(nullptr); });
    Ask(1);
    EXPECT_EQ(shown, std::vector<std::string>{"panel"});
    // A panel switched on a frame after its turn began is waited for.
    panels[1]->SetActive(false);
    GameObject* late = panels[2];
    h.RunFrame();
    AnnouncementQueue::Request("late", nullptr, [late] { return late; });
    EXPECT_EQ(AnnouncementQueue::Showing(), "late");
    h.RunFrame();
    late->SetActive(true);
    h.RunFrames(5);
    EXPECT_EQ(AnnouncementQueue::Showing(), "late");
    late->SetActive(false);
    h.RunFrame();
    EXPECT_EQ(AnnouncementQueue::Showing(), "");
}

}  // namespace
