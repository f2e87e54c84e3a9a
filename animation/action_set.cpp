/*
 * Keeps the action set's list and its ownership apart. actions_ lists every member in order, while
 * read_actions_ owns only the actions created from stored Data text. Execute and Cancel walk a
 * copy of the list and skip members removed along the way. Each finishing action reports back
 * through ActionFinished, which raises OnFinished once no member is still running. DataText and
 * ReadDataText turn the members into declarations joined by bars and back again, and the reader
 * creates each action from its registered class name.
 */
#include "animation/action_set.h"

#include <algorithm>

#include "animation/action.h"
#include "platform/component_reader.h"
#include "platform/declaration.h"

TiActionSet::TiActionSet() = default;

TiActionSet::~TiActionSet() {
    // Each member's back pointer is cleared first, so actions that outlive the set no longer
    // report to it or remove themselves from it. The owned actions are then destroyed with
    // read_actions_.
    for (TiAction* action : actions_) action->action_set_ = nullptr;
    actions_.clear();
    read_actions_.clear();
}

void TiActionSet::Add(TiAction* action) {
    if (!action) return;
    // When the action moves from another set that owned it, the unique_ptr moves here with it.
    if (action->action_set_ && action->action_set_ != this) {
        if (std::unique_ptr<TiAction> owned = action->action_set_->Detach(action))
            read_actions_.push_back(std::move(owned));
    }
    // Adding an action that is already a member leaves the list unchanged.
    if (std::find(actions_.begin(), actions_.end(), action) == actions_.end()) actions_.push_back(action);
    action->action_set_ = this;
}

void TiActionSet::Remove(TiAction* action) {
    // An owned action being destroyed from elsewhere must not be freed twice.
    (void)Detach(action).release();
}

std::unique_ptr<TiAction> TiActionSet::Detach(TiAction* action) {
    actions_.erase(std::remove(actions_.begin(), actions_.end(), action), actions_.end());
    // The back pointer is cleared only when it points to this set, so an action that already
    // belongs to another set keeps its link to that set.
    if (action->action_set_ == this) action->action_set_ = nullptr;
    std::unique_ptr<TiAction> taken;
    for (auto& owned : read_actions_) {
        // The move empties the owning slot, and the erase below removes that null entry.
        if (owned.get() == action) taken = std::move(owned);
    }
    read_actions_.erase(std::remove(read_actions_.begin(), read_actions_.end(), nullptr), read_actions_.end());
    return taken;
}

void TiActionSet::Execute(TiDirector* director) {
    // OnStarted runs before running_ is set and before any action starts.
    if (OnStarted) OnStarted(this);
    running_ = true;
    // A copy: a handler called from an action's end may change the list,
    // even destroy actions of it.
    const std::vector<TiAction*> list = actions_;
    for (TiAction* action : list) {
        // An action with fewer than two steps runs to its end inside Execute, so it can report to
        // ActionFinished before this loop is over.
        if (Holds(action)) action->Execute(director);
    }
}

void TiActionSet::Cancel() {
    const std::vector<TiAction*> list = actions_;
    for (TiAction* action : list) {
        if (Holds(action)) action->Cancel();
    }
    // With running_ cleared, any later ActionFinished for this run returns without raising
    // OnFinished.
    running_ = false;
    if (OnCancelled) OnCancelled(this);
}

void TiActionSet::ActionFinished(TiAction*) {
    // OnFinished fires only when no member is still running and the set's run has not already
    // ended or been cancelled.
    if (IsRunning() || !running_) return;
    running_ = false;
    if (OnFinished) OnFinished(this);
}

bool TiActionSet::Holds(const TiAction* action) const {
    return std::find(actions_.begin(), actions_.end(), action) != actions_.end();
}

bool TiActionSet::IsRunning() const {
    return std::any_of(actions_.begin(), actions_.end(), [](const TiAction* a) { return a->Running(); });
}

void TiActionSet::ApplyNow() {
    // Writes every member's end values at once, in list order, with no run on the director.
    for (TiAction* action : actions_) action->ApplyNow();
}

std::string TiActionSet::DataText(const platform::ClassRegistry& registry) const {
    std::vector<std::string> texts;
    // Names assigned here go only into the text. For example, an unnamed second action is written
    // as Action2.
    for (size_t i = 0; i < actions_.size(); ++i) {
        platform::DeclObject decl = platform::WriteComponents(*actions_[i], registry);
        // The text form needs a name; an unnamed action gets its place.
        if (decl.name.empty()) decl.name = "Action" + std::to_string(i + 1);
        texts.push_back(platform::WriteDeclaration(decl));
    }
    return JoinActionTexts(texts);
}

void TiActionSet::ReadDataText(const std::string& text, platform::ReadContext& context,
                               const platform::ClassRegistry& registry) {
    // Errors inside the text point at the line of the Data property.
    const int line = context.Line();
    for (const std::string& piece : SplitActionTexts(text)) {
        platform::DeclObject decl;
        try {
            // A piece that does not parse is reported through the context with the parser's
            // message.
            decl = platform::ParseDeclaration(piece, "Data");
        } catch (const platform::DeclarationError& e) {
            context.Fail("unreadable action text", e.what());
        }
        // Every property in the piece takes the line of the Data property.
        for (platform::DeclProperty& property : decl.properties) property.line = line;
        const platform::ClassInfo* cls = registry.Find(decl.class_name);
        if (!cls || !cls->create) context.Fail("not an action class", decl.class_name);
        // The new component has no owner. It stays in a unique_ptr until it is known to be an
        // action, and is then held by read_actions_, so the set owns it.
        std::unique_ptr<platform::Component> component(cls->create(nullptr));
        auto* action = dynamic_cast<TiAction*>(component.get());
        if (!action) context.Fail("not an action class", decl.class_name);
        component.release();
        read_actions_.emplace_back(action);
        // The action is named and added before its properties are read, so its ActionFor reference
        // is read while it is already a member.
        action->SetName(decl.name);
        Add(action);
        platform::ReadProperties(*action, *cls, decl.properties, context);
    }
}

// For the texts a|b and c the result is a||b|c: the bar inside a text is doubled, and the joining
// bar stays single.
std::string JoinActionTexts(const std::vector<std::string>& texts) {
    std::string joined;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) joined += '|';
        for (char c : texts[i]) {
            joined += c;
            if (c == '|') joined += '|';
        }
    }
    return joined;
}

std::vector<std::string> SplitActionTexts(const std::string& joined) {
    std::vector<std::string> pieces;
    // An empty text gives no pieces, so an empty set reads back as empty.
    if (joined.empty()) return pieces;
    std::string piece;
    bool after_separator = false;
    for (size_t i = 0; i < joined.size(); ++i) {
        // The flag stays set only when a separating bar is the last character, and it marks an
        // empty final piece. For example, a| splits into a and an empty piece.
        after_separator = false;
        if (joined[i] != '|') {
            piece += joined[i];
        } else if (i + 1 < joined.size() && joined[i + 1] == '|') {
            piece += '|';  // a doubled bar is a bar of the text
            ++i;
        } else {
            pieces.push_back(std::move(piece));
            piece.clear();
            after_separator = true;
        }
    }
    // The last piece; an empty one only after a closing bar.
    if (!piece.empty() || after_separator) pieces.push_back(std::move(piece));
    return pieces;
}
