#pragma once
// Config.ini: one spelling per key (keys are case-sensitive on Linux).

#include <QSettings>
#include <QString>

#include <memory>

namespace ConfigKey {
inline const QString LangCurrent = QStringLiteral("lang/current");
inline const QString ProjectPath = QStringLiteral("ProjectPath/Path");
inline const QString NetIp = QStringLiteral("Net/IP");
inline const QString NetPort = QStringLiteral("Net/Port");
inline const QString ComPortName = QStringLiteral("Com/Portname");
inline const QString ComBaudRate = QStringLiteral("Com/Baudrate");
inline const QString ConnectType = QStringLiteral("Connect/Type");
inline const QString MatrixPlanMode = QStringLiteral("MatrixPlan/Mode");
inline const QString MatrixPlanGroupGlobalUse = QStringLiteral("MatrixPlanGroup/IsGloabalUse");
inline const QString PlanPollIsSlice = QStringLiteral("PlanPoll/IsSlice");
inline const QString PlanPollIsSendCode = QStringLiteral("PlanPoll/IsSendCOde");
inline const QString ResolutionCurrent = QStringLiteral("Resolution/Current");
inline const QString InputTreeHideNoVideo = QStringLiteral("InputTree/HideNoVideo");
// The network address the programmable send settings offer at first.
inline const QString ProgrammableDefaultAddress = QStringLiteral("Programmable/DefaultAddress");
// Card options the device cannot report, per port (%1): "1" first option, "2" second.
inline const QString HdmiAudioType = QStringLiteral("HDMI/audioType%1");
inline const QString HdBasetInputType = QStringLiteral("HDBaset/inputType%1");
inline const QString HdBasetOutputType = QStringLiteral("HDBaset/outputType%1");
// Keys of the file transforms: the 15-character key that scrambles working-copy
// names and the 60-character key of sealed files.
inline const QString EncryptNameKey = QStringLiteral("Encrypt/NameKey");
inline const QString EncryptFileKey = QStringLiteral("Encrypt/FileKey");
// The password the add-camera dialog offers for a new camera.
inline const QString CameraDefaultPassword = QStringLiteral("Camera/DefaultPassword");
} // namespace ConfigKey

// The program folder: g_strAppDir once start-up has set it, otherwise the
// folder of the executable ("/" separators, trailing "/").
QString programFolder();

// Config.ini of the program folder as INI with the GB2312 text codec.
std::unique_ptr<QSettings> openConfig();
