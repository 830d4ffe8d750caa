#pragma once
// One store product; the table of nine is built by DataManager::ImportData.
#include <string>

struct ProductInfo {
    int Id = 0;
    std::string ProductId;
    int Value = 0;    // gems granted
    int VipPoint = 0; // VIP points granted
    float Price = 0;  // list price in US dollars, for analytics
};
