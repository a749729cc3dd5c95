<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="he_IL" sourcelanguage="en">
<context>
    <name>QObject</name>
    <message>
        <source>Phone</source>
        <translation>טלפון</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>מוזיקה</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>כרטיס SD</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>הגדרות</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>מכשיר</translation>
    </message>
    <message>
        <source>GPS in CarPlay</source>
        <translation>GPS ב-CarPlay</translation>
    </message>
    <message>
        <source>Music in CarPlay</source>
        <translation>מוזיקה ב-CarPlay</translation>
    </message>
    <message>
        <source>Phone in CarPlay</source>
        <translation>טלפון ב-CarPlay</translation>
    </message>
    <message>
        <source>Rock</source>
        <translation>רוק</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>סינית</translation>
    </message>
    <message>
        <source>Chinese_cn</source>
        <translation>סינית פשוטה</translation>
    </message>
    <message>
        <source>Chinese_cs</source>
        <translation>סינית מסורתית</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>הולנדית</translation>
    </message>
    <message>
        <source>English</source>
        <translation>אנגלית</translation>
    </message>
    <message>
        <source>French</source>
        <translation>צרפתית</translation>
    </message>
    <message>
        <source>German</source>
        <translation>גרמנית</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>איטלקית</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>יפנית</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>קוריאנית</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>פורטוגזית</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>רוסית</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>ספרדית</translation>
    </message>
</context>
</TS>
