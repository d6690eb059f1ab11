/*
 * Checks the JSON built from a volume status and from a device state by comparing the dumped text,
 * so field order, nulls and types are all fixed. Empty optionals must appear as null and not be
 * left out.
 */
#include <gtest/gtest.h>

#include "device/device_volume_answer.h"

namespace kc::device {
namespace {

TEST(DeviceVolumeAnswer, toAnswer_keepsFieldOrderAndNulls) {
    EXPECT_EQ(toAnswer(DeviceVolumeStatus{}).dump(),
              R"({"present":false,"path":null,"label":null,"matchCount":0,"ambiguous":false})");
    EXPECT_EQ(toAnswer(DeviceVolumeStatus{true, "E:\\", "Q-4800", 1, false}).dump(),
              R"({"present":true,"path":"E:\\","label":"Q-4800","matchCount":1,"ambiguous":false})");
    // With several matches the label is still given, but the path is null, as no single drive can
    // be named.
    EXPECT_EQ(toAnswer(DeviceVolumeStatus{false, std::nullopt, "Q-4800", 3, true}).dump(),
              R"({"present":false,"path":null,"label":"Q-4800","matchCount":3,"ambiguous":true})");
}

TEST(DeviceVolumeAnswer, toAnswer_deviceStateKeepsFieldOrderAndNulls) {
    EXPECT_EQ(toAnswer(DeviceState{}).dump(), R"({"present":false,"path":null,"configPending":false,)"
                                              R"("configText":null,"infoText":null,"infoModifiedAt":null})");
    // The modification time goes in as a number and comes out as a string of digits, so a reader
    // must not expect a JSON number.
    EXPECT_EQ(toAnswer(DeviceState{true, "/media/q", true, "A=1\n", "FW \"2\"", 1734312345}).dump(),
              R"({"present":true,"path":"/media/q","configPending":true,"configText":"A=1\n",)"
              R"("infoText":"FW \"2\"","infoModifiedAt":"1734312345"})");
}

} // namespace
} // namespace kc::device
