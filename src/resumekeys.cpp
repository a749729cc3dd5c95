// The record keys of the media-resume data. Their initialisers run after
// the store lock and before the default tables.

#include "resumestridconst.h"

namespace ResumeStrIdConst {

const QString streamingGroup = QStringLiteral("streaming play");
const QString fileGroup = QStringLiteral("file play");
const QString mediaState = QStringLiteral("Media State");
const QString rearAudio = QStringLiteral("Rear Audio");
const QString frontAudio = QStringLiteral("Front Audio");
const QString resVpp = QStringLiteral("ResVpp");
const QString resSecondDisp = QStringLiteral("ResSecondDisp");
const QString mediaType = QStringLiteral("Media Type");
const QString deviceType = QStringLiteral("Device Type");
const QString playTime = QStringLiteral("Play Time");
const QString offsetDir = QStringLiteral("offsetId in dir");
const QString devUuid = QStringLiteral("Device uuid");
const QString resumeData = QStringLiteral("Resume Data");
const QString filePath = QStringLiteral("File Path");
const QString fileName = QStringLiteral("File Name");
const QString videoPath = QStringLiteral("video Path");
const QString videoName = QStringLiteral("video Name");
const QString videoPlayTime = QStringLiteral("Video PlayTime");
const QString photoPath = QStringLiteral("Photo path");
const QString photoName = QStringLiteral("Photo name");
const QString photoOffset = QStringLiteral("Photo offset");
const QString activityGroup = QStringLiteral("Activity Resume");
const QString activityName = QStringLiteral("Activity name");
const QString deviceListGroup = QStringLiteral("DeviceListResume");
const QString avmAngle = QStringLiteral("Avm Angle");

} // namespace ResumeStrIdConst
