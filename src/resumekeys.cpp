// The record keys of the media-resume data. Their initialisers run after
// the store lock and before the default tables. Their texts are heap data,
// like those of the other keys.

#include "ownedtext_p.h"

#include "resumestridconst.h"

namespace ResumeStrIdConst
{

const QString streamingGroup = ownedText("streaming play");
const QString fileGroup = ownedText("file play");
const QString mediaState = ownedText("Media State");
const QString rearAudio = ownedText("Rear Audio");
const QString frontAudio = ownedText("Front Audio");
const QString resVpp = ownedText("ResVpp");
const QString resSecondDisp = ownedText("ResSecondDisp");
const QString mediaType = ownedText("Media Type");
const QString deviceType = ownedText("Device Type");
const QString playTime = ownedText("Play Time");
const QString offsetDir = ownedText("offsetId in dir");
const QString devUuid = ownedText("Device uuid");
const QString resumeData = ownedText("Resume Data");
const QString filePath = ownedText("File Path");
const QString fileName = ownedText("File Name");
const QString videoPath = ownedText("video Path");
const QString videoName = ownedText("video Name");
const QString videoPlayTime = ownedText("Video PlayTime");
const QString photoPath = ownedText("Photo path");
const QString photoName = ownedText("Photo name");
const QString photoOffset = ownedText("Photo offset");
const QString activityGroup = ownedText("Activity Resume");
const QString activityName = ownedText("Activity name");
const QString deviceListGroup = ownedText("DeviceListResume");
const QString avmAngle = ownedText("Avm Angle");

} // namespace ResumeStrIdConst
