#pragma once
// Undo and redo of whole states: each step keeps the state before and after
// it. A new step drops what could be redone; beyond the limit the oldest
// steps go.
#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

template <class State>
class UndoHistory {
public:
    explicit UndoHistory(size_t limit) : limit_(limit) {}

    void Record(State before, State after) {
        redo_.clear();
        undo_.push_back({std::move(before), std::move(after)});
        if (undo_.size() > limit_) undo_.pop_front();
    }
    // The state to go back to, or nothing when there is no step.
    std::optional<State> Undo() {
        if (undo_.empty()) return std::nullopt;
        redo_.push_back(std::move(undo_.back()));
        undo_.pop_back();
        return redo_.back().before;
    }
    // The state to go forward to, or nothing.
    std::optional<State> Redo() {
        if (redo_.empty()) return std::nullopt;
        undo_.push_back(std::move(redo_.back()));
        redo_.pop_back();
        return undo_.back().after;
    }
    size_t UndoCount() const { return undo_.size(); }
    size_t RedoCount() const { return redo_.size(); }

private:
    struct Step {
        State before, after;
    };
    size_t limit_;
    std::deque<Step> undo_;
    std::vector<Step> redo_;
};
