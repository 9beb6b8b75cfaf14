// What a command acts on: the object that knows how to do the work.
#pragma once

#include <string>

class BaseReceiver {
public:
    virtual ~BaseReceiver();
    virtual void PerformAction(const std::string& parameter) = 0;
};
