<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH" sourcelanguage="en">
<context>
    <name>QObject</name>
    <message>
        <source>Phone</source>
        <translation>โทรศัพท์</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>เพลง</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>การ์ด SD</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>การตั้งค่า</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>อุปกรณ์</translation>
    </message>
    <message>
        <source>GPS in CarPlay</source>
        <translation>GPS ใน CarPlay</translation>
    </message>
    <message>
        <source>Music in CarPlay</source>
        <translation>เพลงใน CarPlay</translation>
    </message>
    <message>
        <source>Phone in CarPlay</source>
        <translation>โทรศัพท์ใน CarPlay</translation>
    </message>
    <message>
        <source>Rock</source>
        <translation>ร็อก</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>ภาษาจีน</translation>
    </message>
    <message>
        <source>Chinese_cn</source>
        <translation>ภาษาจีนตัวย่อ</translation>
    </message>
    <message>
        <source>Chinese_cs</source>
        <translation>ภาษาจีนตัวเต็ม</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>ภาษาดัตช์</translation>
    </message>
    <message>
        <source>English</source>
        <translation>ภาษาอังกฤษ</translation>
    </message>
    <message>
        <source>French</source>
        <translation>ภาษาฝรั่งเศส</translation>
    </message>
    <message>
        <source>German</source>
        <translation>ภาษาเยอรมัน</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>ภาษาอิตาลี</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>ภาษาญี่ปุ่น</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>ภาษาเกาหลี</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>ภาษาโปรตุเกส</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>ภาษารัสเซีย</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>ภาษาสเปน</translation>
    </message>
</context>
</TS>
