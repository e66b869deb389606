#pragma once
// Runs timed routines and named delayed operations for components.

#include <functional>
#include <string>
#include <vector>

#include "platform/schedule/Routine.h"

namespace mr {

class Component;
class Engine;

class Scheduler {
public:
    explicit Scheduler(Engine& engine) : engine_(engine) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // owner may be null for routines of the engine itself.
    RoutineId start(Component* owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(Component* owner);
    bool isRunning(RoutineId id) const;
    size_t routineCount() const;

    void invoke(Component* owner, const std::string& name, double delay, double rate, bool unscaled,
                std::function<void()> fn);
    void cancelInvoke(Component* owner, const std::string& name);  // empty name: all of owner's
    bool isInvoking(const Component* owner, const std::string& name) const;
    void cancelAllOf(Component* owner);  // routines and invokes, when the owner dies

    // Frame phases, called by the engine.
    void runInvokes();
    void runRoutines();
    void runEndOfFrame();

private:
    struct Entry {
        Routine::Handle root;
        Component* owner;
        RoutineId id;
        bool dead = false;
    };
    struct Invoke {
        Component* owner;
        std::string name;
        double dueAt;
        double rate;
        bool unscaled;
        std::function<void()> fn;
        bool dead = false;
    };
    static Routine::Handle leafOf(Routine::Handle h);
    void arm(Routine::Handle leaf);
    bool ready(Routine::Handle leaf, bool endOfFramePhase) const;
    void resume(size_t index);
    void compact();

    Engine& engine_;
    std::vector<Entry> entries_;
    std::vector<Invoke> invokes_;
    RoutineId nextId_ = 1;
    int depth_ = 0;  // >0 while a routine or invoke runs: destruction waits for compaction
    bool needsCompact_ = false;
};

}  // namespace mr
