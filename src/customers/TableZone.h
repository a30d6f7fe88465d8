#pragma once

namespace customers {

// What a table asks of its purchase zone, child 1 of the table's grandparent: the number of
// the table slot it sells. The zone kind that sells tables implements it; a table without
// such a zone is table 0.
class TableZone {
  public:
    virtual ~TableZone() = default;
    virtual int tableNum() const = 0;
};

}  // namespace customers
