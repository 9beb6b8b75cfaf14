/*
 * Checks the pattern base classes by giving each a tiny implementation and driving them one after
 * another in a single test. The implementations write to one shared journal, which is compared
 * whole at the end, so the order of the calls is checked as well as their effect.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exercises/base_context.h"
#include "exercises/base_receiver.h"
#include "exercises/base_state_context.h"
#include "exercises/i_command.h"
#include "exercises/i_observer.h"
#include "exercises/i_state.h"
#include "exercises/i_strategy.h"
#include "exercises/i_subject.h"
#include "exercises/invoker.h"

namespace {

std::vector<std::string> g_journal;

// Command: a light switch.
class Lamp : public BaseReceiver {
public:
    void PerformAction(const std::string& parameter) override { g_journal.push_back("lamp " + parameter); }
};
class SwitchOn : public ICommand {
public:
    explicit SwitchOn(std::shared_ptr<BaseReceiver> receiver) : receiver_(std::move(receiver)) {}
    void Execute() override { receiver_->PerformAction("on"); }

private:
    std::shared_ptr<BaseReceiver> receiver_;
};

// Observer: a counter and its watchers.
class Counter : public ISubject {
public:
    int value = 0;
    void RegisterObserver(const std::shared_ptr<IObserver>& o) override { observers_.push_back(o); }
    // Compares pointers, so an observer registered twice loses both entries, and one that was
    // never registered changes nothing.
    void RemoveObserver(const std::shared_ptr<IObserver>& o) override { std::erase(observers_, o); }
    void NotifyObservers() override {
        // Update must not register or remove observers on this counter, since that would change
        // the vector while the loop walks it.
        for (const auto& o : observers_) o->Update(*this);
    }

private:
    std::vector<std::shared_ptr<IObserver>> observers_;
};
class Watcher : public IObserver {
public:
    explicit Watcher(std::string name) : name_(std::move(name)) {}
    void Update(ISubject& subject) override {
        // The reference cast throws std::bad_cast for any other kind of subject, so a Watcher
        // belongs on a Counter only.
        g_journal.push_back(name_ + " sees " + std::to_string(dynamic_cast<Counter&>(subject).value));
    }

private:
    std::string name_;
};

// State: a door that toggles between open and closed.
class Door : public BaseStateContext {
public:
    explicit Door(std::shared_ptr<IState> state = nullptr) : BaseStateContext(std::move(state)) {}
};
// The two states create each other, so Open::Handle is defined only once Closed is a complete
// type.
class Closed;
class Open : public IState {
public:
    void Handle(BaseStateContext& context) override;
};
class Closed : public IState {
public:
    void Handle(BaseStateContext& context) override {
        g_journal.push_back("opening");
        // Nothing touches this state after SetState, so the handler does not rely on the context
        // keeping the old state alive.
        context.SetState(std::make_shared<Open>());
    }
};
void Open::Handle(BaseStateContext& context) {
    g_journal.push_back("closing");
    context.SetState(std::make_shared<Closed>());
}

// Strategy: a greeting told in one of two ways.
class Greeting : public BaseContext {
public:
    explicit Greeting(std::shared_ptr<IStrategy> strategy) : BaseContext(std::move(strategy)) {}
};
class Loud : public IStrategy {
public:
    void Execute() override { g_journal.push_back("HELLO"); }
};
class Quiet : public IStrategy {
public:
    void Execute() override { g_journal.push_back("hello"); }
};

}  // namespace

TEST(PatternBases, DriveASmallImplementationOfEachPattern) {
    g_journal.clear();

    Invoker invoker(std::make_shared<SwitchOn>(std::make_shared<Lamp>()));
    invoker.Invoke();
    invoker.Invoke();
    Invoker empty(nullptr);
    empty.Invoke();  // no command: nothing runs

    Counter counter;
    auto a = std::make_shared<Watcher>("a");
    auto b = std::make_shared<Watcher>("b");
    counter.RegisterObserver(a);
    counter.RegisterObserver(b);
    counter.value = 1;
    counter.NotifyObservers();
    // The first round reached both watchers in the order they registered; from here only b is left
    // to report value 2.
    counter.RemoveObserver(a);
    counter.value = 2;
    counter.NotifyObservers();

    Door door(std::make_shared<Closed>());
    door.Handle();
    EXPECT_NE(dynamic_cast<Open*>(door.State().get()), nullptr) << "a state may replace itself while it handles";
    door.Handle();
    door.Handle();
    Door stateless;
    stateless.Handle();  // no state: nothing runs

    Greeting(std::make_shared<Loud>()).Execute();
    Greeting(std::make_shared<Quiet>()).Execute();

    // Ten entries in all: the invoker without a command and the door without a state add none.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"lamp on", "lamp on",                //
                                                   "a sees 1", "b sees 1", "b sees 2",  //
                                                   "opening", "closing", "opening",     //
                                                   "HELLO", "hello"}));
}
