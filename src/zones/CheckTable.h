#pragma once

#include <string>

#include "customers/TableZone.h"
#include "zones/TriggerCheck.h"

namespace zones {

// Sells table `num` (child 0 of the zone's parent; the zone is child 1), once. From the third
// table on, the zone stays hidden until the table before it is bought.
class CheckTable : public TriggerCheck, public customers::TableZone {
  public:
    ZoneOffer offer() const override { return {ZoneKind::Table, num, false}; }
    std::string tipText() const override { return "Add Table"; }
    platform::Ref<platform::GameObject> hideObj;
    int num = 0;

    int tableNum() const override { return num; }

    void start() override;
    void AfterStart() override;
    void FreshSelf() override;
    void OnCost() override;
    void OnFinish() override;
    void update() override;

    static void describe(platform::Fields<CheckTable>& f) {
        describeZone(f);
        f.field("hideObj", &CheckTable::hideObj).field("num", &CheckTable::num);
    }

  private:
    // What table `slot` still needs: its price less what was paid; -1 less that once bought.
    int leftToPay(int slot) const;
    void HideOut();
    void showTable();

    bool hide = false;
};

}  // namespace zones
