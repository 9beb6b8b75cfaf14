// Does its work through the strategy it was built with.
#pragma once

#include <memory>

#include "exercises/i_strategy.h"

class BaseContext {
public:
    virtual ~BaseContext() = 0;  // abstract: only concrete contexts are made

    void Execute();  // nothing when built without a strategy

protected:
    explicit BaseContext(std::shared_ptr<IStrategy> strategy);

private:
    std::shared_ptr<IStrategy> _strategy;
};
