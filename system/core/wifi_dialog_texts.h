#pragma once
// The WiFi settings dialog's own captions.  The module's dialog has always spoken Chinese only,
// for both Chinese languages; English readers get English equivalents.  The serial and
// Bluetooth link choices are ours.
// clang-format off

#include "app/core/text_triple.h"

namespace velto::texts::wifi_dialog {

inline constexpr TextTriple kUsb{"USB", "USB", "USB"};
inline constexpr TextTriple kWifi{"WiFi", "WiFi", "WiFi"};
inline constexpr TextTriple kSerial{"串口", "串口", "Serial"};
inline constexpr TextTriple kBluetooth{"蓝牙", "藍牙", "Bluetooth"};
inline constexpr TextTriple kHotSpot{"热点", "热点", "Hot spot"};
inline constexpr TextTriple kRouter{"路由", "路由", "Router"};
inline constexpr TextTriple kCurrentIp{"当前IP:", "当前IP:", "Current IP:"};
inline constexpr TextTriple kHotSpotName{"热点名称:", "热点名称:", "Hot-spot name:"};
inline constexpr TextTriple kHotSpotPassword{"热点密码:", "热点密码:", "Hot-spot password:"};
inline constexpr TextTriple kRouterName{"路由名称:", "路由名称:", "Router name:"};
inline constexpr TextTriple kRouterPassword{"路由密码:", "路由密码:", "Router password:"};
inline constexpr TextTriple kRead{"读取\n数据", "读取\n数据", "Read\ndata"};
inline constexpr TextTriple kSetHotSpot{"热点\n设置", "热点\n设置", "Set\nhot spot"};
inline constexpr TextTriple kSetRouter{"路由\n设置", "路由\n设置", "Set\nrouter"};

// The device choice dialog's only column.
inline constexpr TextTriple kClientIp{"Client IP", "Client IP", "Client IP"};

}  // namespace velto::texts::wifi_dialog
// clang-format on
