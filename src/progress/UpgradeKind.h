#pragma once

namespace progress {

// What a purchase buys: the `type` that purchase zones pass to LevelData::GetData and
// LevelProcess::OnFinish. Level files and saves keep these numbers. The `typeNum` beside it is
// the slot for tables (0 to 4) and juicers (0 or 1), kWaiterNum or any other number (the
// worker) for staff, and is not read for cars and shoes. Opening the next level has no kind.
enum class UpgradeKind : int { Table = 1, Juicer = 2, Car = 3, Staff = 4, Shoe = 5 };

// The staff `typeNum` that means the waiter; any other means the worker.
inline constexpr int kWaiterNum = 1;

}  // namespace progress
