#pragma once

#include <string>
#include <vector>

namespace progress {

// The file kinds of the JSON data files; the member's name is part of the file name.
enum class JsonName { normal = 0, special = 1 };

const char* nameOf(JsonName kind);

// Plain records saved to and loaded from the data files, fields by name in declared order.
struct NormalData {
    std::vector<int> text1;
    int text2 = 0;
    std::string st;
};

struct SpecialData {
    std::vector<int> text1;
    int text2 = 0;
    std::string st;
    float fd = 0;
};

}  // namespace progress
