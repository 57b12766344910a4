#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/object/Handle.h"
#include "platform/object/SceneInstance.h"

class GameObject;

// One announcement on the screen at a time: the boss and bonus banner, the unlock panel, the
// offline-earnings popup, the welcome-back card, the end-of-run panel, one-time hints and
// toasts. Each asks for its turn; it is shown at once when nothing else is showing, otherwise
// when the ones that asked before it have gone, in the order they asked. Nothing showing is
// ever cut short.
//
//   AnnouncementQueue::Request("unlock", &gameObject(), [this] { return OpenPanel(); });
//
// `show` puts the announcement on the screen and returns the object that stands for it there
// (its panel or card); the turn lasts while that object is active and ends when it is switched
// off or destroyed, or when End is called with the ticket. `show` may return null: nothing was
// shown, the next one's turn comes. `owner` is the object whose components `show` uses: if it is
// destroyed before the turn comes, the request is dropped (null: no such check). In a scene without a queue (tests
// that build a few parts by hand) Request shows at once.
class AnnouncementQueue : public SceneInstance<AnnouncementQueue> {
public:
    using Ticket = std::uint32_t;  // 0: none
    using Show = std::function<GameObject*()>;

    static Ticket Request(std::string name, GameObject* owner, Show show);
    // Ends the turn of `ticket` now (it was showing), or withdraws it (it was waiting).
    static void End(Ticket ticket);
    // The turn of `ticket` (on the screen) goes on while `next` is active instead: a popup that
    // closes while its coins fly off holds the screen until they land.
    static void HandOver(Ticket ticket, GameObject* next);
    // Whether `ticket` is waiting for its turn or on the screen.
    static bool Pending(Ticket ticket);
    // The name of what is on the screen, empty when nothing is.
    static std::string Showing();
    // How many are waiting behind it.
    static int Waiting();

    // Queues without the static shortcuts (the statics use the scene's queue).
    Ticket Add(std::string name, GameObject* owner, Show show);
    void Finish(Ticket ticket);

    void Update() override;

private:
    struct Entry {
        Ticket ticket;
        std::string name;
        Handle<GameObject> owner;
        bool guarded;  // had an owner, so goes when it goes
        Show show;
    };
    // Shows waiting entries while nothing is showing.
    void Pump();
    bool ShowingEnded();

    std::deque<Entry> waiting_;
    Ticket showing_ = 0;
    std::string showingName_;
    Handle<GameObject> shownObject_;
    bool seenActive_ = false;  // the shown object was active at a check since its turn began
    int framesShown_ = 0;
    Ticket next_ = 1;
    bool pumping_ = false;
};
