#pragma once
// TiActionSet: actions that run together, with events for the start, an
// early end and the end of a run. Its stored form ("Data") is one text: the
// declarations of its actions joined by "|".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"

class TiAction;
class TiDirector;

namespace platform {
class ReadContext;
class ClassRegistry;
}

class TiActionSet : public platform::Persistent {
public:
    using Notify = std::function<void(TiActionSet* set)>;

    TiActionSet();
    // Empties the list; actions added from outside live on, actions read
    // from "Data" go with the set.
    ~TiActionSet() override;
    TiActionSet(const TiActionSet&) = delete;
    TiActionSet& operator=(const TiActionSet&) = delete;

    Notify OnStarted;
    Notify OnCancelled;
    Notify OnFinished;

    // An action taken from another set leaves it; one that set owned is
    // owned here from now on.
    void Add(TiAction* action);
    // Takes an action out of the set (an action being destroyed calls it).
    void Remove(TiAction* action);
    int Count() const { return static_cast<int>(actions_.size()); }
    TiAction* Action(int index) const { return actions_.at(static_cast<size_t>(index)); }
    bool Running() const { return running_; }

    void Execute(TiDirector* director);
    void Cancel();
    // From an action whose run has ended.
    void ActionFinished(TiAction* action);
    // Whether any action of the set is running.
    bool IsRunning() const;
    bool Holds(const TiAction* action) const;
    void ApplyNow();

    // The stored text: empty for an empty set. Writing the text replaces
    // nothing: its actions are appended, owned by the set. Their ActionFor
    // names are resolved with the context's other references.
    std::string DataText(const platform::ClassRegistry& registry) const;
    void ReadDataText(const std::string& text, platform::ReadContext& context,
                      const platform::ClassRegistry& registry);

private:
    // Takes the action out; hands back the ownership when the set had it.
    std::unique_ptr<TiAction> Detach(TiAction* action);

    std::vector<TiAction*> actions_;
    std::vector<std::unique_ptr<TiAction>> read_actions_;
    bool running_ = false;
};

// "|" joins the texts; a "|" inside one is doubled. Splitting gives back the
// texts; an empty last piece counts only when the text ends with "|".
std::string JoinActionTexts(const std::vector<std::string>& texts);
std::vector<std::string> SplitActionTexts(const std::string& joined);
