#pragma once

#include "platform/registry/ComponentRegistry.h"
#include "progress/DataRecords.h"

namespace progress {

// Makes sure the two sample data files exist: loads each one, and writes the sample record
// only when there is no file at all. A file that exists but cannot be read is left as it is.
class ForTest : public platform::Component {
  public:
    NormalData normalData;
    SpecialData specialData;

    void awake() override;
};

}  // namespace progress
