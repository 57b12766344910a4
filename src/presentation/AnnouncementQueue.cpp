#include "presentation/AnnouncementQueue.h"

#include <algorithm>

#include "platform/object/GameObject.h"

namespace {
// A shown object that has not been switched on after this many frames never will be: the turn
// ends (an announcement that switches its panel on a frame late is still waited for).
constexpr int kFramesToAppear = 3;
}  // namespace

AnnouncementQueue::Ticket AnnouncementQueue::Request(std::string name, GameObject* owner, Show show) {
    if (instance) return instance->Add(std::move(name), owner, std::move(show));
    if (show) show();
    return 0;
}

void AnnouncementQueue::End(Ticket ticket) {
    if (instance) instance->Finish(ticket);
}

void AnnouncementQueue::HandOver(Ticket ticket, GameObject* next) {
    if (!instance || ticket == 0 || instance->showing_ != ticket) return;
    instance->shownObject_ = next;
    instance->seenActive_ = next && next->activeInHierarchy();
    instance->framesShown_ = 0;
}

bool AnnouncementQueue::Pending(Ticket ticket) {
    if (!instance || ticket == 0) return false;
    if (instance->showing_ == ticket) return true;
    return std::any_of(instance->waiting_.begin(), instance->waiting_.end(),
                       [ticket](const Entry& e) { return e.ticket == ticket; });
}

std::string AnnouncementQueue::Showing() { return instance && instance->showing_ ? instance->showingName_ : ""; }

int AnnouncementQueue::Waiting() { return instance ? static_cast<int>(instance->waiting_.size()) : 0; }

AnnouncementQueue::Ticket AnnouncementQueue::Add(std::string name, GameObject* owner, Show show) {
    const Ticket t = next_++;
    waiting_.push_back(Entry{t, std::move(name), Handle<GameObject>(owner), owner != nullptr, std::move(show)});
    Pump();
    return t;
}

void AnnouncementQueue::Finish(Ticket ticket) {
    if (ticket == 0) return;
    if (showing_ == ticket) {
        showing_ = 0;
        shownObject_.Reset();
        Pump();
        return;
    }
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [ticket](const Entry& e) { return e.ticket == ticket; }),
                   waiting_.end());
}

bool AnnouncementQueue::ShowingEnded() {
    GameObject* o = shownObject_.Get();
    if (!o) return true;  // destroyed
    if (o->activeInHierarchy()) {
        seenActive_ = true;
        return false;
    }
    return seenActive_ || framesShown_ > kFramesToAppear;
}

void AnnouncementQueue::Update() {
    if (showing_) {
        ++framesShown_;
        if (ShowingEnded()) {
            showing_ = 0;
            shownObject_.Reset();
        }
    }
    Pump();
}

void AnnouncementQueue::Pump() {
    // A show that ends its own turn at once (or asks for another) lands back here: the loop
    // below goes on with the next one instead.
    if (pumping_) return;
    pumping_ = true;
    while (!showing_ && !waiting_.empty()) {
        Entry e = std::move(waiting_.front());
        waiting_.pop_front();
        if ((e.guarded && !e.owner) || !e.show) continue;  // its owner went while it waited
        showing_ = e.ticket;
        showingName_ = e.name;
        seenActive_ = false;
        framesShown_ = 0;
        GameObject* shown = e.show();
        if (showing_ != e.ticket) continue;  // ended inside show
        if (!shown) {
            showing_ = 0;
            continue;
        }
        shownObject_ = shown;
        seenActive_ = shown->activeInHierarchy();
    }
    pumping_ = false;
}
