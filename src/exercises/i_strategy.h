// One interchangeable way of doing a context's work.
#pragma once

class IStrategy {
public:
    virtual ~IStrategy();
    virtual void Execute() = 0;
};
