<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>PictureExport</name>
    <message>
        <source>Das Bild konnte nicht gespeichert werden:
%1

%2</source>
        <translation>The picture could not be saved:
%1

%2</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>SVG-Grafik (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save picture</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Refl.-Ende:</source>
        <translation>Refl. end:</translation>
    </message>
    <message>
        <source>fest</source>
        <translation>fixed</translation>
    </message>
    <message>
        <source>offen</source>
        <translation>free</translation>
    </message>
    <message>
        <source>Gitter</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Bild kopieren</source>
        <translation>Copy picture</translation>
    </message>
    <message>
        <source>Bild speichern …</source>
        <translation>Save picture …</translation>
    </message>
    <message>
        <source>vendrik-fest-schritt-%1</source>
        <translation>vendrik-fixed-step-%1</translation>
    </message>
    <message>
        <source>vendrik-offen-schritt-%1</source>
        <translation>vendrik-free-step-%1</translation>
    </message>
    <message>
        <source>vendrik-schritt-%1</source>
        <translation>vendrik-step-%1</translation>
    </message>
</context>
</TS>
