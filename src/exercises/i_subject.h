// Keeps a set of observers and tells them all when it changes.
#pragma once

#include <memory>

#include "exercises/i_observer.h"

class ISubject {
public:
    virtual ~ISubject();
    virtual void RegisterObserver(const std::shared_ptr<IObserver>& observer) = 0;
    virtual void RemoveObserver(const std::shared_ptr<IObserver>& observer) = 0;
    virtual void NotifyObservers() = 0;
};
