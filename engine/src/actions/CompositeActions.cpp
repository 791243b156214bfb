#include "stage/actions/CompositeActions.h"

#include "core/TimeTolerance.h"
#include "stage/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace stage {

namespace {
std::vector<RefPtr<FiniteTimeAction>> collect(std::initializer_list<FiniteTimeAction*> parts) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* part : parts) {
        assert(part && "a composite action with a null part");
        kept.emplace_back(part);
    }
    return kept;
}

float totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& parts) {
    double sum = 0;
    for (const auto& part : parts)
        sum += part->duration();
    return static_cast<float>(sum);
}

float longestDuration(const std::vector<RefPtr<FiniteTimeAction>>& parts) {
    float longest = 0;
    for (const auto& part : parts)
        longest = std::max(longest, part->duration());
    return longest;
}
} // namespace

// ---- Sequence -------------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> parts) {
    return static_cast<Sequence*>((new Sequence(collect(parts)))->autorelease());
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> parts)
    : FiniteTimeAction(totalDuration(parts)), parts_(std::move(parts)) {
    double end = 0;
    for (const auto& part : parts_)
        partEnds_.push_back(end += part->duration());
}

void Sequence::start(Node* target) {
    FiniteTimeAction::start(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (current_ < parts_.size() && currentStarted_) parts_[current_]->stop();
    FiniteTimeAction::stop();
}

void Sequence::update(float progress) {
    const double time = progress >= 1.0f ? partEnds_.empty() ? 0 : partEnds_.back() : progress * duration();
    // Every part whose end has passed finishes exactly (progress 1) before the next one starts with
    // the time left over.
    while (current_ < parts_.size()) {
        FiniteTimeAction& part = *parts_[current_];
        if (!currentStarted_) {
            part.start(target());
            currentStarted_ = true;
        }
        const double partStart = partEnds_[current_] - part.duration();
        const bool partEnded = progress >= 1.0f || time >= partEnds_[current_] - kTimeTolerance;
        if (!partEnded) {
            part.update(static_cast<float>((time - partStart) / part.duration()));
            return;
        }
        part.update(1.0f);
        if (!target()) return; // the part stopped this sequence (its node was cleaned up)
        part.stop();
        ++current_;
        currentStarted_ = false;
    }
}

// ---- Parallel -------------------------------------------------------------------------------------

Parallel* Parallel::create(std::initializer_list<FiniteTimeAction*> parts) {
    return static_cast<Parallel*>((new Parallel(collect(parts)))->autorelease());
}

Parallel::Parallel(std::vector<RefPtr<FiniteTimeAction>> parts)
    : FiniteTimeAction(longestDuration(parts)), parts_(std::move(parts)), finished_(parts_.size(), false) {}

void Parallel::start(Node* target) {
    FiniteTimeAction::start(target);
    std::fill(finished_.begin(), finished_.end(), false);
    for (const auto& part : parts_)
        part->start(target);
}

void Parallel::stop() {
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (!finished_[i]) parts_[i]->stop();
    FiniteTimeAction::stop();
}

void Parallel::update(float progress) {
    const double time = progress * static_cast<double>(duration());
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction& part = *parts_[i];
        const bool ended = progress >= 1.0f || time >= part.duration() - kTimeTolerance;
        part.update(ended ? 1.0f : static_cast<float>(time / part.duration()));
        if (!target()) return; // a part stopped this group
        if (ended) {
            part.stop();
            finished_[i] = true;
        }
    }
}

// ---- RepeatForever --------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* part) {
    return static_cast<RepeatForever*>((new RepeatForever(part))->autorelease());
}

RepeatForever::RepeatForever(FiniteTimeAction* part) : part_(part) {
    assert(part);
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    part_->start(target);
}

void RepeatForever::stop() {
    part_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    const double length = part_->duration();
    elapsed_ += dt;
    // A part that lasts no time runs once per frame; a longer one may end several times in a long frame.
    while (elapsed_ >= length - kTimeTolerance) {
        part_->update(1.0f);
        if (!target()) return;
        part_->stop();
        part_->start(target());
        elapsed_ = std::max(0.0, elapsed_ - length);
        if (length <= 0) return;
    }
    part_->update(static_cast<float>(elapsed_ / length));
}

// ---- EaseElasticOut -------------------------------------------------------------------------------

EaseElasticOut* EaseElasticOut::create(FiniteTimeAction* part, float period) {
    return static_cast<EaseElasticOut*>((new EaseElasticOut(part, period))->autorelease());
}

EaseElasticOut::EaseElasticOut(FiniteTimeAction* part, float period)
    : FiniteTimeAction(part->duration()), part_(part), period_(period) {}

void EaseElasticOut::start(Node* target) {
    FiniteTimeAction::start(target);
    part_->start(target);
}

void EaseElasticOut::stop() {
    part_->stop();
    FiniteTimeAction::stop();
}

void EaseElasticOut::update(float progress) {
    part_->update(ease(progress, period_));
}

float EaseElasticOut::ease(float t, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float quarter = period / 4;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - quarter) * 2 * std::numbers::pi_v<float> / period) +
           1.0f;
}

} // namespace stage
