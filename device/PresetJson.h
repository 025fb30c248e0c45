#pragma once

// The JSON form of one preset record, as preset files on the PC carry it, and the model text
// those files are checked against.

#include "device/PresetImage.h"

#include <QJsonObject>
#include <QString>

// Every key of the record; "channels" and "inChannels" hold as many objects as the counts at
// 7296 and 7297 say. "password" is empty unless "passwordEn" is set.
QJsonObject appVarToJson(const PresetImage& image);

// The channel counts a file for one model holds; 0 leaves a count unchecked.
struct PresetFileLimits
{
    int outputs = 0;
    int inputs = 0;
};

// A record from its JSON form, checked as it is read. What the object leaves out is taken from the
// defaults of the model in ModelFlags (flat bands, open filters, the model's routing, "CH<n>"
// names), and a channel the object does not describe stays muted. The device information part
// stays zero but for the texts and id the object names.
// The object is refused (false, fault names where, never a text's content) only where it cannot
// be a record: a key holding the wrong kind of JSON value, a list of the wrong length, a number
// outside its field's bits, a band kind, filter family or slope the unit does not know, a password
// longer than its field. The rest is read to the end either way, so that a refused object still
// gives the record it names where it can.
bool readPresetJson(const QJsonValue& object, const PresetFileLimits& counts, PresetImage* record, QString* fault);

// The same reader, unchecked: only an object readPresetJson accepts may reach the amplifier.
PresetImage jsonToAppVar(const QJsonObject& object);

// The password bytes of a file's "password" text: Base64 when it decodes to something, else the
// text as it stands, up to its first NUL either way.
QByteArray passwordFromJsonText(const QString& stored);

// The model word of ModelFlags padded with blanks to 8 characters; empty when no bit is set.
QString modelNameForFlags();
QString modelNameForFlags(uint32_t flags);

// The model text preset files carry: the device's (offset 7300 of LivePresetImage), or the one of
// ModelFlags when the device reported none.
QString presetFileModelText();

// Whether a firmware version text ("..._V4.2.4") is older than the first version that keeps preset
// passwords. The numbers are compared, so V4.10.1 is newer than V4.2.4. False when the text holds
// no version number.
bool firmwareOlderThanPasswordSupport(const QByteArray& versionText);
