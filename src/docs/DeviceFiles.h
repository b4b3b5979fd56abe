#pragma once
// The device descriptions that come with the compiler: one small file "<name>.dev" per device in
// the devices folder, section "Device" with the keys "Name", "Family", "Flash", "RAM" and
// "EEPROM" (sizes in bytes; a "K" after the number counts kilobytes). The "Supported Devices"
// list shows them; a file that does not describe a device is listed with what is wrong.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TIniEditor;

namespace docs {

struct DeviceInfo {
    QString file;    // file name in the folder
    QString name;
    QString family;
    qint64 flash = -1; // bytes; -1 when not given
    qint64 ram = -1;
    qint64 eeprom = -1;
    QString problem; // empty for a good description
};

inline constexpr qint64 kMaxDeviceFileSize = 64 * 1024;

// Every "*.dev" file of `folder` (name without regard to case), sorted by device name.
std::vector<DeviceInfo> readDeviceFolder(const QString& folder);
DeviceInfo readDeviceFile(const QString& path);
// The devices of the compiler's devices folder (as the control file names it).
std::vector<DeviceInfo> readCompilerDevices(const TIniEditor& controlIni, const QString& programDir);
// The good description of the device `name` (without regard to case), else nothing.
std::optional<DeviceInfo> findDevice(const std::vector<DeviceInfo>& devices, const QString& name);
// "Flash 128 KB, RAM 4 KB, EEPROM 4 KB".
QString sizesText(const DeviceInfo& device);

// "256 KB" for whole kilobytes, else the bytes; "?" when unknown.
QString sizeText(qint64 bytes);
// The lines of the list window: a header, one row per good device, then the damaged files.
QStringList deviceListLines(const std::vector<DeviceInfo>& devices);

} // namespace docs
