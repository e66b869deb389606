/*
 * Steps coroutines and delayed calls against the engine's scaled and unscaled clocks. An entry
 * holds a routine's outermost handle, while the current wait sits in its innermost child. start
 * runs a routine to its first wait; later the frame phases resume those whose wait is over, and
 * arm records the next one. Stopping only marks an entry dead, and compact destroys it once no
 * routine or invoke is running.
 */
#include "platform/schedule/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace mr {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing is how the current exception's type is found. After logging, the routine ends
        // as if it had returned, so a parent awaiting it carries on.
        throw;
    } catch (const std::exception& e) {
        MR_LOG_ERROR("SCHEDULE: a routine threw: %s", e.what());
    } catch (...) {
        MR_LOG_ERROR("SCHEDULE: a routine threw an unknown exception");
    }
}

Scheduler::~Scheduler() {
    // Only outermost frames are destroyed here; a nested routine belongs to the Routine object
    // awaited in its parent's frame and goes with it.
    for (auto& e : entries_)
        if (e.root) e.root.destroy();
}

Routine::Handle Scheduler::leafOf(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

void Scheduler::arm(Routine::Handle leaf) {
    auto& p = leaf.promise();
    // A new co_await clears this flag. Without the check, arming the same wait again would push
    // its due time back.
    if (p.waitArmed) return;
    p.waitArmed = true;
    const Time& t = engine_.time();
    p.notBeforeFrame = t.frameCount() + 1;
    switch (p.request.kind) {
        case WaitKind::Scaled:
            // At time 10.0, wait(0.35) becomes ready at 10.35.
            p.readyAt = t.time() + p.request.seconds;
            break;
        case WaitKind::Realtime:
            p.readyAt = t.unscaledTime() + p.request.seconds;
            break;
        default:
            p.readyAt = 0.0;
            break;
    }
}

bool Scheduler::ready(Routine::Handle leaf, bool endOfFramePhase) const {
    const auto& p = leaf.promise();
    const Time& t = engine_.time();
    // End-of-frame waits are tested before the frame number, so one can finish in the frame it
    // began.
    if (p.request.kind == WaitKind::EndOfFrame) return endOfFramePhase;
    if (endOfFramePhase) return false;
    if (t.frameCount() < p.notBeforeFrame) return false;
    switch (p.request.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Scaled:
            // The small tolerance keeps rounding in the summed times from delaying a wait by a
            // frame.
            return t.time() >= p.readyAt - 1e-9;
        case WaitKind::Realtime:
            return t.unscaledTime() >= p.readyAt - 1e-9;
        case WaitKind::Until:
            return !p.request.predicate || p.request.predicate();
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void Scheduler::resume(size_t index) {
    // Entries are only appended while a routine runs (compaction waits), so the index stays valid.
    Routine::Handle root = entries_[index].root;
    ++depth_;
    // A child that finishes passes control straight to its parent within this call, so the leaf
    // must be looked up again afterwards.
    leafOf(root).resume();
    --depth_;
    // The reference is taken only now, because a routine started during the resume may have
    // reallocated entries_.
    Entry& e = entries_[index];
    if (root.done()) {
        e.dead = true;
        needsCompact_ = true;
    } else if (!e.dead) {
        arm(leafOf(root));
    }
}

RoutineId Scheduler::start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    const RoutineId id = nextId_++;
    entries_.push_back(Entry{h, owner, id});
    // The routine runs to its first wait before start returns, so a short one may already be over
    // when the caller gets its id. Id 0 means there was nothing to run.
    resume(entries_.size() - 1);
    if (depth_ == 0) compact();
    return id;
}

void Scheduler::stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id && !e.dead) {
            // A routine may stop itself or one of its callers, so its frame cannot be destroyed
            // here; the mark keeps it from being resumed.
            e.dead = true;
            needsCompact_ = true;
        }
    if (depth_ == 0) compact();
}

void Scheduler::stopAll(Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner && !e.dead) {
            e.dead = true;
            needsCompact_ = true;
        }
    if (depth_ == 0) compact();
}

bool Scheduler::isRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.id == id && !e.dead; });
}

size_t Scheduler::routineCount() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; });
}

void Scheduler::invoke(Component* owner, const std::string& name, double delay, double rate, bool unscaled,
                       std::function<void()> fn) {
    const Time& t = engine_.time();
    const double now = unscaled ? t.unscaledTime() : t.time();
    // A negative delay counts as zero. The call still waits for a runInvokes pass and does not
    // happen here.
    invokes_.push_back(Invoke{owner, name, now + std::max(0.0, delay), rate, unscaled, std::move(fn)});
}

void Scheduler::cancelInvoke(Component* owner, const std::string& name) {
    for (auto& inv : invokes_)
        if (inv.owner == owner && (name.empty() || inv.name == name)) {
            inv.dead = true;
            needsCompact_ = true;
        }
}

bool Scheduler::isInvoking(const Component* owner, const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& inv) {
        return !inv.dead && inv.owner == owner && (name.empty() || inv.name == name);
    });
}

void Scheduler::cancelAllOf(Component* owner) {
    stopAll(owner);
    cancelInvoke(owner, {});
    if (depth_ == 0) compact();
}

void Scheduler::runInvokes() {
    const Time& t = engine_.time();
    // The count is fixed up front, so invokes added by a callback wait for the next pass.
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        if (invokes_[i].dead) continue;
        const double now = invokes_[i].unscaled ? t.unscaledTime() : t.time();
        if (now + 1e-9 < invokes_[i].dueAt) continue;
        // The function is copied because it may add invokes, which can move the stored one while
        // it runs.
        std::function<void()> fn = invokes_[i].fn;
        if (invokes_[i].rate > 0.0) {
            // The next due time builds on the old one, not on now, so the rhythm does not drift.
            // With a rate of 0.5, due at 1.0 and run at 1.2, the next is due at 1.5. After a long
            // frame, missed calls are made up one per pass.
            invokes_[i].dueAt += invokes_[i].rate;
        } else {
            invokes_[i].dead = true;
            needsCompact_ = true;
        }
        ++depth_;
        fn();
        --depth_;
    }
    if (depth_ == 0) compact();
}

void Scheduler::runRoutines() {
    // Routines started during this pass have already run to their first wait, so they are left
    // out.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].dead) continue;
        if (!ready(leafOf(entries_[i].root), false)) continue;
        resume(i);
    }
    if (depth_ == 0) compact();
}

void Scheduler::runEndOfFrame() {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].dead) continue;
        if (!ready(leafOf(entries_[i].root), true)) continue;
        resume(i);
    }
    if (depth_ == 0) compact();
}

void Scheduler::compact() {
    if (!needsCompact_) return;
    // Cleared before anything is destroyed, so that a stop made by a destructor sets it again and
    // is seen below.
    needsCompact_ = false;
    std::vector<Routine::Handle> doomed;
    std::erase_if(entries_, [&](const Entry& e) {
        if (e.dead) doomed.push_back(e.root);
        return e.dead;
    });
    std::erase_if(invokes_, [](const Invoke& inv) { return inv.dead; });
    // Destroying a frame runs destructors of its locals, which may stop other routines.
    ++depth_;
    // The entries are already gone from the list, so destructors that call back into the scheduler
    // cannot reach a frame being destroyed. The raised depth keeps them from starting a nested
    // compact.
    for (auto h : doomed) h.destroy();
    --depth_;
    if (needsCompact_) compact();
}

}  // namespace mr
