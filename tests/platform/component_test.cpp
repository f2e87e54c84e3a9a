/*
 * Tests the component ownership tree: owners free the components they own, destroyed components
 * notify those registered for free notification, and the loading state ends with a LoadingEnded
 * call. Probe writes each destruction and each dropped reference to a shared log, so the tests can
 * check the order of events.
 */
#include "platform/component.h"

#include <gtest/gtest.h>

namespace {

// Counts its destructions in a shared log and forgets references on notice.
class Probe : public platform::Component {
public:
    // Passing owner to the base constructor is what puts the Probe in its owner's list of
    // components.
    Probe(platform::Component* owner, std::string name, std::vector<std::string>& log)
        : Component(owner), log_(log) {
        SetName(name);
    }
    // The log entry is written in the derived destructor, before the base destructor frees the
    // owned components; that is what puts an owner ahead of its children in the log.
    ~Probe() override {
        BeginDestruction();
        log_.push_back("free " + Name());
    }

    // FreeNotification registers this Probe to be told when other is destroyed, so other_ never
    // outlives its target.
    void Refer(Probe* other) {
        other_ = other;
        FreeNotification(other);
    }
    Probe* other_ = nullptr;
    bool was_loaded = false;

protected:
    // Only a Remove notice about the Probe it refers to clears other_; notices about other
    // components are ignored.
    void Notification(platform::Component* c, platform::Operation op) override {
        if (op == platform::Operation::Remove && c == other_) {
            log_.push_back(Name() + " forgets " + c->Name());
            other_ = nullptr;
        }
    }
    void LoadingEnded() override { was_loaded = true; }

private:
    std::vector<std::string>& log_;
};

// Expected order: root logs first, then its owned components newest first (b before a). b1 comes
// right after b because b frees its own children before a is reached. Components() counts only
// direct children, giving 2.
TEST(Component, OwnersFreeWhatTheyOwnNewestFirst) {
    std::vector<std::string> log;
    auto* root = new Probe(nullptr, "root", log);
    new Probe(root, "a", log);
    auto* b = new Probe(root, "b", log);
    new Probe(b, "b1", log);
    EXPECT_EQ(root->FindComponent("b"), b);
    EXPECT_EQ(root->Components().size(), 2u);
    delete root;
    // Each component's own destructor runs before the base frees what it owns.
    EXPECT_EQ(log, (std::vector<std::string>{"free root", "free b", "free b1", "free a"}));
}

// Deleting used makes it notify user before its own log line, which is why "user forgets used" is
// first. It also leaves its owner's list. user is freed later, when owner goes out of scope.
TEST(Component, DestroyedComponentsTellThoseThatReferToThem) {
    std::vector<std::string> log;
    Probe owner(nullptr, "owner", log);
    auto* user = new Probe(&owner, "user", log);
    auto* used = new Probe(&owner, "used", log);
    user->Refer(used);
    EXPECT_FALSE(used->Destroying());
    delete used;
    EXPECT_EQ(user->other_, nullptr);
    EXPECT_EQ(log.front(), "user forgets used");
    EXPECT_EQ(owner.Components().size(), 1u);  // the deleted one left its owner
}

TEST(Component, LoadingStateEndsWithLoaded) {
    std::vector<std::string> log;
    Probe p(nullptr, "p", log);
    // EndLoading both clears Loading() and calls the LoadingEnded override, which sets was_loaded.
    p.BeginLoading();
    EXPECT_TRUE(p.Loading());
    p.EndLoading();
    EXPECT_FALSE(p.Loading());
    EXPECT_TRUE(p.was_loaded);
}

}  // namespace
