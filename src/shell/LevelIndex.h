#pragma once

namespace shell {

// Which template a level uses: the first `teachCount` levels one each, then the last
// `loopCount` templates in a cycle. Levels below 1 give their own value. Without a loop
// (`loopCount` < 1) every level gives its own value.
int contentIndex(int level, int teachCount, int loopCount);

}  // namespace shell
