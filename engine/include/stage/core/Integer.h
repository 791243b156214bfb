#pragma once
// A boxed integer, for passing a number where an engine object is expected (a notification's object,
// a node's user data).

#include "stage/core/Ref.h"

namespace stage {

class Integer : public Ref {
  public:
    static Integer* create(int value);
    int value() const { return value_; }

  private:
    explicit Integer(int value) : value_(value) {}
    int value_;
};

} // namespace stage
