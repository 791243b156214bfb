#include "stage/actions/InstantActions.h"

#include "stage/scene/Node.h"

namespace stage {

void InstantAction::start(Node* target) {
    FiniteTimeAction::start(target);
    performed_ = false;
}

void InstantAction::update(float) {
    if (performed_ || !target()) return;
    performed_ = true;
    perform();
}

Call* Call::create(std::function<void()> function) {
    return create([function = std::move(function)](Node*) { function(); });
}

Call* Call::create(std::function<void(Node*)> function) {
    return static_cast<Call*>((new Call(std::move(function)))->autorelease());
}

void Call::perform() {
    if (function_) function_(target());
}

Hide* Hide::create() {
    return static_cast<Hide*>((new Hide)->autorelease());
}

void Hide::perform() {
    target()->setVisible(false);
}

Show* Show::create() {
    return static_cast<Show*>((new Show)->autorelease());
}

void Show::perform() {
    target()->setVisible(true);
}

} // namespace stage
