#pragma once
// The prefs tests' data folder: a fresh one per test, removed afterwards.

#include "tests/support/DataFolder.h"

namespace mr::testing_prefs {

class TempDataDir : public test::DataFolder {
public:
    TempDataDir() : DataFolder("mr-prefs") {}
};

}  // namespace mr::testing_prefs
