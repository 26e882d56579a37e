// Every test starts from the state of a fresh start, whatever the tests before
// it left in the process-wide stores; every test suite also starts with no
// registered pictures, which its set-up may then register once for all its
// tests. Linked into every test program.
#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"

namespace {
class FreshProcessState : public ::testing::EmptyTestEventListener {
    void OnTestSuiteStart(const ::testing::TestSuite&) override { engine::ProcessState::ResetContent(); }
    void OnTestStart(const ::testing::TestInfo&) override { engine::ProcessState::ResetRun(); }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return true;
}();
}  // namespace
