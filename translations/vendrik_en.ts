<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>CommandLine</name>
    <message>
        <source>Zeigt, wie eine stehende Welle entsteht, wenn eine Welle am Ende eines Seils reflektiert wird.</source>
        <translation>Shows how a standing wave arises when a wave is reflected at the end of a rope.</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>view</translation>
    </message>
    <message>
        <source>Zeigt diese Hilfe.</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>Zeigt die Version.</source>
        <translation>Shows the version.</translation>
    </message>
    <message>
        <source>Öffnet eine vorbereitete Ansicht, zum Beispiel &quot;unterricht;ende=offen;gitter;tempo=1/10;schritt=12&quot;. Teile, durch &quot;;&quot; getrennt: unterricht, ende=fest|offen, aufbau, schritt=N, gitter, rot=aus, blau=aus, summe=aus, unten, einhuellende, spur, tempo=1|1/4|1/10, messpunkt=0…255, zeiger; für zwei Enden enden=fest|offen-fest|offen (links, dann rechts) und mode=1…6. Was unbekannt, doppelt oder außerhalb des Bereichs ist, wird übergangen.</source>
        <translation>Opens a prepared view, for example &quot;unterricht;ende=offen;gitter;tempo=1/10;schritt=12&quot;. Parts, separated by &quot;;&quot;: unterricht (the lesson strip), ende=fest|offen (fixed or open end), aufbau (build-up), schritt=N (step), gitter (grid), rot=aus, blau=aus, summe=aus (hide red, blue, sum), unten (waves below too), einhuellende (envelope), spur (trace), tempo=1|1/4|1/10, messpunkt=0…255 (the probe&apos;s column), zeiger (pointers); for two ends enden=fest|offen-fest|offen (left, then right) and mode=1…6. Anything unknown, repeated or out of range is skipped.</translation>
    </message>
</context>
<context>
    <name>ExciterPanel</name>
    <message>
        <source>Erreger</source>
        <translation>Exciter</translation>
    </message>
    <message>
        <source>Resonanzkurve</source>
        <translation>Resonance curve</translation>
    </message>
    <message>
        <source>Frequenz</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Die Frequenz des Erregers: Pfeiltasten 0,01 · f₁, Bild auf/ab 0,1 · f₁ (N die nächste Eigenfrequenz, Umschalt+N die vorige)</source>
        <translation>The exciter&apos;s frequency: arrow keys 0.01 · f₁, Page Up/Down 0.1 · f₁ (N the next eigenfrequency, Shift+N the one before)</translation>
    </message>
    <message>
        <source>Dämpfung: 15 %</source>
        <translation>Damping: 15 %</translation>
    </message>
    <message>
        <source>Der Anteil der Amplitude, den jeder Hin- und Rückweg verliert</source>
        <translation>The share of the amplitude each round trip loses</translation>
    </message>
    <message>
        <source>Dämpfung</source>
        <translation>Damping</translation>
    </message>
    <message>
        <source>Hub: 15 % der Welle</source>
        <translation>Stroke: 15 % of a wave</translation>
    </message>
    <message>
        <source>Läufe viermal so schnell (V)</source>
        <translation>Runs four times as fast (V)</translation>
    </message>
    <message>
        <source>Zeitraffer 4×</source>
        <translation>Time-lapse 4×</translation>
    </message>
    <message>
        <source>,</source>
        <extracomment>The decimal separator in the exciter&apos;s frequency, &quot;f = 2,00 · f₁&quot;.</extracomment>
        <translation>.</translation>
    </message>
    <message>
        <source>Dämpfung: %1 %</source>
        <translation>Damping: %1 %</translation>
    </message>
    <message>
        <source>Hub: %1 % der Welle</source>
        <translation>Stroke: %1 % of a wave</translation>
    </message>
    <message>
        <source>n = %1</source>
        <translation>n = %1</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Resonanz bei n = %1</source>
        <translation>Resonance at n = %1</translation>
    </message>
</context>
<context>
    <name>LessonStrip</name>
    <message>
        <source>Unterricht</source>
        <translation>Lesson</translation>
    </message>
    <message>
        <source>Die Wellen laufen lassen, bis „Anhalten“ (L)</source>
        <translation>Let the waves run until “Pause” (L)</translation>
    </message>
    <message>
        <source>Laufen lassen</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Tempo jedes Laufs: normal, ein Viertel, ein Zehntel (T wechselt)</source>
        <translation>Speed of every run: normal, a quarter, a tenth (T switches)</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>1×</source>
        <translation>1×</translation>
    </message>
    <message>
        <source>¼×</source>
        <translation>¼×</translation>
    </message>
    <message>
        <source>⅒×</source>
        <translation>⅒×</translation>
    </message>
    <message>
        <source>Die rote, hinlaufende Welle zeigen (R)</source>
        <translation>Show the red, incident wave (R)</translation>
    </message>
    <message>
        <source>rot</source>
        <translation>red</translation>
    </message>
    <message>
        <source>Die blaue, reflektierte Welle zeigen (B)</source>
        <translation>Show the blue, reflected wave (B)</translation>
    </message>
    <message>
        <source>blau</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>Die grüne Summe zeigen (S)</source>
        <translation>Show the green sum (S)</translation>
    </message>
    <message>
        <source>Summe</source>
        <translation>sum</translation>
    </message>
    <message>
        <source>Rote und blaue Welle auch unten hinter der Summe zeigen (U)</source>
        <translation>Show the red and blue wave below too, behind the sum (U)</translation>
    </message>
    <message>
        <source>Wellen auch unten</source>
        <translation>waves below too</translation>
    </message>
    <message>
        <source>Die Einhüllende der stehenden Welle zeigen, mit „Gitter“ auch die Bäuche (H)</source>
        <translation>Show the standing wave’s envelope, with “Grid” also the antinodes (H)</translation>
    </message>
    <message>
        <source>Einhüllende</source>
        <translation>envelope</translation>
    </message>
    <message>
        <source>Die letzten Summen blass stehen lassen (P)</source>
        <translation>Leave the last sums faintly behind (P)</translation>
    </message>
    <message>
        <source>Spur</source>
        <translation>trace</translation>
    </message>
    <message>
        <source>Anhalten</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Die stehende Welle am ruhenden Seil entstehen lassen (A)</source>
        <translation>Let the standing wave form on a rope at rest (A)</translation>
    </message>
    <message>
        <source>Aufbau</source>
        <translation>Build-up</translation>
    </message>
    <message>
        <source>Einen Punkt des Seils verfolgen, mit seinem Zeitverlauf (M)</source>
        <translation>Follow one point of the rope through time (M)</translation>
    </message>
    <message>
        <source>Messpunkt</source>
        <translation>Probe</translation>
    </message>
    <message>
        <source>Das Seil zwischen zwei Enden schwingen lassen, statt an einem (Z)</source>
        <translation>Let the rope swing between two ends instead of one (Z)</translation>
    </message>
    <message>
        <source>Zwei Enden</source>
        <translation>Two ends</translation>
    </message>
    <message>
        <source>Das linke Ende auf und ab bewegen und die Resonanz zeigen (E)</source>
        <translation>Move the left end up and down and show the resonance (E)</translation>
    </message>
    <message>
        <source>Erreger</source>
        <translation>Exciter</translation>
    </message>
    <message>
        <source>Die Zeiger der Wellen zeigen, mit „Messpunkt“ auch das Zeigerdiagramm (I)</source>
        <translation>Show the waves’ pointers, with “Probe” also the pointer diagram (I)</translation>
    </message>
    <message>
        <source>Zeiger</source>
        <translation>Pointers</translation>
    </message>
    <message>
        <source>Aufbau gibt es nur bei einem Ende</source>
        <translation>Build-up is there only with one end</translation>
    </message>
</context>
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
    <message>
        <source>Die Datei ließ sich nicht ganz schreiben. Ist der Datenträger voll?</source>
        <translation>The file could not be written in full. Is the disk full?</translation>
    </message>
</context>
<context>
    <name>PlotDescription</name>
    <message>
        <source>%1. Die rote Welle läuft zum Ende hin, die blaue kommt von ihm zurück. %2.</source>
        <translation>%1. The red wave runs toward the end, the blue one comes back from it. %2.</translation>
    </message>
    <message>
        <source>Summe beider Wellen. %1. %2.</source>
        <translation>Sum of both waves. %1. %2.</translation>
    </message>
    <message>
        <source>Festes Ende</source>
        <translation>Fixed end</translation>
    </message>
    <message>
        <source>Offenes Ende</source>
        <translation>Free end</translation>
    </message>
    <message>
        <source>Kein Ende gewählt</source>
        <translation>No end chosen</translation>
    </message>
    <message>
        <source>1 Schritt</source>
        <translation>1 step</translation>
    </message>
    <message>
        <source>%1 Schritte</source>
        <translation>%1 steps</translation>
    </message>
    <message>
        <source>%1 seit dem Start, %2 % eines Umlaufs von %3 Schritten</source>
        <translation>%1 since the start, %2 % of a cycle of %3 steps</translation>
    </message>
    <message>
        <source>%1 und %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Knoten bei %1 Wellenlängen vom Ende.</source>
        <translation>Nodes at %1 wavelengths from the end.</translation>
    </message>
    <message>
        <source>rote und blaue Welle</source>
        <translation>red and blue wave</translation>
    </message>
    <message>
        <source>rote Welle</source>
        <translation>red wave</translation>
    </message>
    <message>
        <source>blaue Welle</source>
        <translation>blue wave</translation>
    </message>
    <message>
        <source>Summe</source>
        <translation>sum</translation>
    </message>
    <message>
        <source>Einhüllende</source>
        <translation>envelope</translation>
    </message>
    <message>
        <source>Spur</source>
        <translation>trace</translation>
    </message>
    <message>
        <source>Gezeigt: %1.</source>
        <translation>Shown: %1.</translation>
    </message>
    <message>
        <source>nichts</source>
        <translation>nothing</translation>
    </message>
    <message>
        <source>Bäuche bei %1 Wellenlängen vom Ende.</source>
        <translation>Antinodes at %1 wavelengths from the end.</translation>
    </message>
    <message>
        <source>%1 vom Ende</source>
        <translation>%1 from the end</translation>
    </message>
    <message>
        <source>noch in Ruhe: keine Welle ist angekommen</source>
        <translation>still at rest: no wave has arrived</translation>
    </message>
    <message>
        <source>bleibt in Ruhe (Knoten)</source>
        <translation>stays at rest (node)</translation>
    </message>
    <message>
        <source>schwingt mit doppelter Amplitude (Bauch)</source>
        <translation>swings with twice the amplitude (antinode)</translation>
    </message>
    <message>
        <source>schwingt mit %1 % des größten Ausschlags</source>
        <translation>swings with %1 % of the largest swing</translation>
    </message>
    <message>
        <source>Messpunkt %1: der Punkt %2.</source>
        <translation>Probe %1: the point %2.</translation>
    </message>
    <message>
        <source>Zeiger: rot und blau entgegengesetzt, Summe null (Knoten)</source>
        <translation>Pointers: red and blue opposite, sum zero (node)</translation>
    </message>
    <message>
        <source>Zeiger: rot und blau gleich gerichtet, Summe doppelt (Bauch)</source>
        <translation>Pointers: red and blue the same way, sum double (antinode)</translation>
    </message>
    <message>
        <source>Zeiger: Summe %1 % einer Welle</source>
        <translation>Pointers: sum %1 % of one wave</translation>
    </message>
    <message>
        <source>,</source>
        <extracomment>The decimal separator in the point&apos;s place, &quot;0,62 λ vom Ende&quot;.</extracomment>
        <translation>.</translation>
    </message>
    <message>
        <source>%1: %2. Die rote Welle läuft nach rechts, die blaue nach links, an beiden Enden reflektiert. %3.</source>
        <translation>%1: %2. The red wave runs to the right, the blue one to the left, reflected at both ends. %3.</translation>
    </message>
    <message>
        <source>Summe beider Wellen: die stehende Welle der %1. %2. %3.</source>
        <translation>Sum of both waves: the standing wave of the %1. %2. %3.</translation>
    </message>
    <message>
        <source>offen</source>
        <translation>free</translation>
    </message>
    <message>
        <source>fest</source>
        <translation>fixed</translation>
    </message>
    <message>
        <source>Zwei Enden, links %1, rechts %2</source>
        <translation>Two ends, left %1, right %2</translation>
    </message>
    <message>
        <source>Grundschwingung</source>
        <translation>fundamental</translation>
    </message>
    <message>
        <source>%1. Oberschwingung</source>
        <translation>overtone %1</translation>
    </message>
    <message>
        <source>%1: %2, %3</source>
        <translation>%1: %2, %3</translation>
    </message>
    <message>
        <source>%1. %2. Die rote Welle läuft nach rechts, die blaue nach links, an beiden Enden reflektiert. %3.</source>
        <translation>%1. %2. The red wave runs to the right, the blue one to the left, reflected at both ends. %3.</translation>
    </message>
    <message>
        <source>Summe beider Wellen: das Seil. %1. %2. %3.</source>
        <translation>Sum of both waves: the rope. %1. %2. %3.</translation>
    </message>
    <message>
        <source>Erreger bei f = %1 · f₁, Dämpfung %2 %: Eigenfrequenz (Resonanz)</source>
        <translation>Exciter at f = %1 · f₁, damping %2 %: eigenfrequency (resonance)</translation>
    </message>
    <message>
        <source>Erreger bei f = %1 · f₁, Dämpfung %2 %: keine Eigenfrequenz</source>
        <translation>Exciter at f = %1 · f₁, damping %2 %: no eigenfrequency</translation>
    </message>
    <message>
        <source>Amplitude bei %1 % des Endwerts</source>
        <translation>Amplitude at %1 % of its final value</translation>
    </message>
    <message>
        <source>Resonanzkurve: %1. %2.</source>
        <translation>Resonance curve: %1. %2.</translation>
    </message>
    <message>
        <source>%1 seit dem Start aus der Ruhe, %2</source>
        <translation>%1 since the start from rest, %2</translation>
    </message>
</context>
<context>
    <name>PointerDiagram</name>
    <message>
        <source>Zeiger</source>
        <translation>Pointers</translation>
    </message>
    <message>
        <source>Zeiger am Messpunkt</source>
        <translation>Pointers at the probe</translation>
    </message>
    <message>
        <source>Zeigerdiagramm</source>
        <translation>Pointer diagram</translation>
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
    <message>
        <source>Hinlaufende und reflektierte Welle</source>
        <translation>Incident and reflected wave</translation>
    </message>
    <message>
        <source>Summe: stehende Welle</source>
        <translation>Sum: standing wave</translation>
    </message>
    <message>
        <source>Knotenlinie bei 3/2 Wellenlängen vom Ende</source>
        <translation>Node line at 3/2 wavelengths from the end</translation>
    </message>
    <message>
        <source>Knotenlinie bei 1 Wellenlänge vom Ende</source>
        <translation>Node line at 1 wavelength from the end</translation>
    </message>
    <message>
        <source>Knotenlinie bei 1/2 Wellenlänge vom Ende</source>
        <translation>Node line at 1/2 wavelength from the end</translation>
    </message>
    <message>
        <source>Vorwärts läuft die rote Welle nach rechts</source>
        <translation>Forward, the red wave runs to the right</translation>
    </message>
    <message>
        <source>Vorwärts läuft die blaue Welle nach links</source>
        <translation>Forward, the blue wave runs to the left</translation>
    </message>
    <message>
        <source>Rückwärts läuft die rote Welle nach links</source>
        <translation>Backward, the red wave runs to the left</translation>
    </message>
    <message>
        <source>Rückwärts läuft die blaue Welle nach rechts</source>
        <translation>Backward, the blue wave runs to the right</translation>
    </message>
    <message>
        <source>Knotenlinie bei 7/4 Wellenlängen vom Ende</source>
        <translation>Node line at 7/4 wavelengths from the end</translation>
    </message>
    <message>
        <source>Knotenlinie bei 5/4 Wellenlängen vom Ende</source>
        <translation>Node line at 5/4 wavelengths from the end</translation>
    </message>
    <message>
        <source>Knotenlinie bei 3/4 Wellenlänge vom Ende</source>
        <translation>Node line at 3/4 wavelength from the end</translation>
    </message>
    <message>
        <source>Knotenlinie bei 1/4 Wellenlänge vom Ende</source>
        <translation>Node line at 1/4 wavelength from the end</translation>
    </message>
    <message>
        <source>Programm beenden (Strg+Q)</source>
        <translation>Quit the program (Ctrl+Q)</translation>
    </message>
    <message>
        <source>Programm beenden</source>
        <translation>Quit the program</translation>
    </message>
    <message>
        <source>Rückwärts laufen lassen, solange gedrückt (Strg+Komma halten)</source>
        <translation>Run backward while pressed (hold Ctrl+comma)</translation>
    </message>
    <message>
        <source>Rückwärts laufen lassen, solange gedrückt</source>
        <translation>Run backward while pressed</translation>
    </message>
    <message>
        <source>Einen Schritt rückwärts (Komma)</source>
        <translation>One step backward (comma)</translation>
    </message>
    <message>
        <source>Einen Schritt rückwärts</source>
        <translation>One step backward</translation>
    </message>
    <message>
        <source>Einen Schritt vorwärts (Punkt)</source>
        <translation>One step forward (period)</translation>
    </message>
    <message>
        <source>Einen Schritt vorwärts</source>
        <translation>One step forward</translation>
    </message>
    <message>
        <source>Vorwärts laufen lassen, solange gedrückt (Strg+Punkt halten)</source>
        <translation>Run forward while pressed (hold Ctrl+period)</translation>
    </message>
    <message>
        <source>Vorwärts laufen lassen, solange gedrückt</source>
        <translation>Run forward while pressed</translation>
    </message>
    <message>
        <source>Art des reflektierenden Endes: fest oder offen (Strg+E wechselt)</source>
        <translation>Reflecting end: fixed or free (Ctrl+E switches)</translation>
    </message>
    <message>
        <source>Knotenlinien ein- oder ausblenden (Strg+G)</source>
        <translation>Show or hide the node lines (Ctrl+G)</translation>
    </message>
    <message>
        <source>Reflektierendes Ende</source>
        <translation>Reflecting end</translation>
    </message>
    <message>
        <source>Programm beenden (Strg+B)</source>
        <translation>Quit the program (Ctrl+B)</translation>
    </message>
    <message>
        <source>Rechtsklick oder langes Drücken: Bild kopieren (Strg+C), als PNG (Strg+S) oder als SVG (Strg+Umschalt+S) speichern. Vollbild: F</source>
        <translation>Right click or long press: copy the picture (Ctrl+C), save it as PNG (Ctrl+S) or as SVG (Ctrl+Shift+S). Full screen: F</translation>
    </message>
    <message>
        <source>Bild als PNG speichern</source>
        <translation>Save picture as PNG</translation>
    </message>
    <message>
        <source>Bild als SVG speichern</source>
        <translation>Save picture as SVG</translation>
    </message>
    <message>
        <source>Zum Beenden den Tab oder das Fenster des Browsers schließen.</source>
        <translation>To quit, close the browser&apos;s tab or window.</translation>
    </message>
    <message>
        <source>Dieser Browser ist zu alt für Vendrik. Es braucht Safari 16.4, Chrome oder Edge 95, Firefox 113 oder neuer, mit WebAssembly.</source>
        <translation>This browser is too old for Vendrik. It needs Safari 16.4, Chrome or Edge 95, Firefox 113 or newer, with WebAssembly.</translation>
    </message>
    <message>
        <source>Bauch bei %1 Wellenlängen vom Ende</source>
        <translation>Antinode at %1 wavelengths from the end</translation>
    </message>
    <message>
        <source>Knotenlinie bei %1 Wellenlängen vom Ende</source>
        <translation>Node line at %1 wavelengths from the end</translation>
    </message>
    <message>
        <source>Unterricht zeigen</source>
        <translation>Show lesson strip</translation>
    </message>
    <message>
        <source>Rechtsklick: Bild kopieren (Strg+C), Bild speichern (Strg+S), Unterricht zeigen (F2)</source>
        <translation>Right-click: copy picture (Ctrl+C), save picture (Ctrl+S), show lesson strip (F2)</translation>
    </message>
    <message>
        <source>Unterricht ein/aus (F2)</source>
        <translation>Lesson strip on/off (F2)</translation>
    </message>
    <message>
        <source>Ansicht als Text kopieren</source>
        <translation>Copy this view as text</translation>
    </message>
    <message>
        <source>Arbeitsblatt …</source>
        <translation>Worksheet …</translation>
    </message>
    <message>
        <source>arbeitsblatt-offen.pdf</source>
        <translation>worksheet-open.pdf</translation>
    </message>
    <message>
        <source>arbeitsblatt-fest.pdf</source>
        <translation>worksheet-fixed.pdf</translation>
    </message>
    <message>
        <source>Arbeitsblatt Zeiger …</source>
        <translation>Pointer worksheet …</translation>
    </message>
    <message>
        <source>arbeitsblatt-zeiger-offen.pdf</source>
        <translation>worksheet-pointers-open.pdf</translation>
    </message>
    <message>
        <source>arbeitsblatt-zeiger-fest.pdf</source>
        <translation>worksheet-pointers-fixed.pdf</translation>
    </message>
    <message>
        <source>Link zu dieser Ansicht kopieren</source>
        <translation>Copy link to this view</translation>
    </message>
    <message>
        <source>Link zu dieser Ansicht, zum Kopieren markiert:</source>
        <translation>Link to this view, selected for copying:</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Arbeitsblatt drucken …</source>
        <translation>Print worksheet …</translation>
    </message>
    <message>
        <source>Vollbild ist in diesem Rahmen nicht erlaubt.</source>
        <translation>Full screen is not allowed in this frame.</translation>
    </message>
    <message>
        <source>Der Browser lässt die Seite hier kein Bild in die Zwischenablage kopieren; „Bild als PNG speichern“ (Strg+S) geht.</source>
        <translation>The browser does not let the page copy a picture to the clipboard here; “Save picture as PNG” (Ctrl+S) works.</translation>
    </message>
    <message>
        <source>In eigenem Tab öffnen</source>
        <translation>Open in a tab of its own</translation>
    </message>
</context>
<context>
    <name>TimeDiagram</name>
    <message>
        <source>Messpunkt</source>
        <translation>Probe</translation>
    </message>
    <message>
        <source>Zeitverlauf am Messpunkt</source>
        <translation>Time course at the probe</translation>
    </message>
    <message>
        <source>Den Messpunkt verschieben: Pfeiltasten eine Spalte, mit Umschalt eine Viertelwellenlänge, Pos1 zum Ende, Ende zum fernen Rand</source>
        <translation>Move the probe: arrow keys one column, with Shift a quarter wavelength, Home to the end, End to the far edge</translation>
    </message>
    <message>
        <source>Messpunkt verschieben</source>
        <translation>Move the probe</translation>
    </message>
</context>
<context>
    <name>TwoEndsPanel</name>
    <message>
        <source>Zwei Enden</source>
        <translation>Two ends</translation>
    </message>
    <message>
        <source>Art des linken Endes: fest oder offen</source>
        <translation>Kind of the left end: fixed or free</translation>
    </message>
    <message>
        <source>Linkes Ende:</source>
        <translation>Left end:</translation>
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
        <source>Eigenschwingung</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Die Eigenschwingung n = 1 bis 6 (N die nächste, Umschalt+N die vorige)</source>
        <translation>The mode n = 1 to 6 (N the next, Shift+N the one before)</translation>
    </message>
    <message>
        <source>Den Ton der Eigenschwingung spielen (O)</source>
        <translation>Play the mode&apos;s tone (O)</translation>
    </message>
    <message>
        <source>Ton</source>
        <translation>Tone</translation>
    </message>
    <message>
        <source>Linkes Ende</source>
        <translation>Left end</translation>
    </message>
    <message>
        <source>Knotenlinie bei %1 Wellenlänge vom rechten Ende</source>
        <translation>Node line at %1 wavelength from the right end</translation>
    </message>
    <message>
        <source>Knotenlinie bei %1 Wellenlängen vom rechten Ende</source>
        <translation>Node line at %1 wavelengths from the right end</translation>
    </message>
    <message>
        <source>„Aufbau“ gibt es nur bei einem Ende</source>
        <translation>“Build-up” is only for one end</translation>
    </message>
    <message>
        <source>Ton: keine Tonausgabe verfügbar</source>
        <translation>Tone: no sound output available</translation>
    </message>
    <message>
        <source>Mit „Erreger“ ist das linke Ende fest</source>
        <translation>With “Exciter” the left end is fixed</translation>
    </message>
    <message>
        <source>Mit „Erreger“ wählt die Frequenz die Schwingung</source>
        <translation>With “Exciter” the frequency chooses the vibration</translation>
    </message>
    <message>
        <source>keine Eigenfrequenz</source>
        <translation>no eigenfrequency</translation>
    </message>
    <message>
        <source>%1: Resonanz</source>
        <translation>%1: resonance</translation>
    </message>
</context>
<context>
    <name>WorksheetExport</name>
    <message>
        <source>Arbeitsblatt: stehende Welle am offenen Ende</source>
        <translation>Worksheet: standing wave at an open end</translation>
    </message>
    <message>
        <source>Arbeitsblatt: stehende Welle am festen Ende</source>
        <translation>Worksheet: standing wave at a fixed end</translation>
    </message>
    <message>
        <source>Zeichne in jedes leere Feld die Summe der roten und der blauen Welle.</source>
        <translation>In each empty plot, draw the sum of the red and the blue wave.</translation>
    </message>
    <message>
        <source>Lösungen</source>
        <translation>Solutions</translation>
    </message>
    <message>
        <source>rote Front auf halbem Weg</source>
        <translation>red front halfway</translation>
    </message>
    <message>
        <source>Front am Ende</source>
        <translation>front at the end</translation>
    </message>
    <message>
        <source>Reflexion auf halbem Weg</source>
        <translation>reflection halfway</translation>
    </message>
    <message>
        <source>stehende Welle fertig</source>
        <translation>standing wave complete</translation>
    </message>
    <message>
        <source>Schritt %1</source>
        <translation>step %1</translation>
    </message>
    <message>
        <source>Aufgabe %1: %2</source>
        <translation>Task %1: %2</translation>
    </message>
    <message>
        <source>Das Arbeitsblatt konnte nicht gespeichert werden:
%1

%2</source>
        <translation>The worksheet could not be saved:
%1

%2</translation>
    </message>
    <message>
        <source>Die Datei ließ sich nicht ganz schreiben. Ist der Datenträger voll?</source>
        <translation>The file could not be written completely. Is the disk full?</translation>
    </message>
    <message>
        <source>Arbeitsblatt speichern</source>
        <translation>Save worksheet</translation>
    </message>
    <message>
        <source>PDF-Dokument (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Arbeitsblatt: %1, %2</source>
        <translation>Worksheet: %1, %2</translation>
    </message>
    <message>
        <source>Arbeitsblatt Zeiger: stehende Welle am offenen Ende</source>
        <translation>Pointer worksheet: standing wave at an open end</translation>
    </message>
    <message>
        <source>Arbeitsblatt Zeiger: stehende Welle am festen Ende</source>
        <translation>Pointer worksheet: standing wave at a fixed end</translation>
    </message>
    <message>
        <source>Arbeitsblatt Zeiger: %1, %2</source>
        <translation>Pointer worksheet: %1, %2</translation>
    </message>
    <message>
        <source>Zeichne an jedem Punkt den grünen Zeiger, die Summe aus rotem und blauem Zeiger.</source>
        <translation>At each point, draw the green pointer, the sum of the red and the blue pointer.</translation>
    </message>
    <message>
        <source>,</source>
        <extracomment>The decimal separator in the exciter&apos;s frequency, &quot;f = 2,00 · f₁&quot;.</extracomment>
        <translation>.</translation>
    </message>
    <message>
        <source>Arbeitsblatt: Erreger, %1, %2</source>
        <translation>Worksheet: exciter, %1, %2</translation>
    </message>
    <message>
        <source>blaue Front auf halbem Weg zurück</source>
        <translation>blue front halfway back</translation>
    </message>
    <message>
        <source>nach drei Hin- und Rückwegen</source>
        <translation>after three round trips</translation>
    </message>
    <message>
        <source>eingeschwungen</source>
        <translation>settled</translation>
    </message>
</context>
<context>
    <name>WorksheetPrint</name>
    <message>
        <source>Drucken ist hier nicht möglich:
%1</source>
        <translation>Printing is not possible here:
%1</translation>
    </message>
    <message>
        <source>Das Arbeitsblatt konnte nicht gedruckt werden:
%1</source>
        <translation>The worksheet could not be printed:
%1</translation>
    </message>
    <message>
        <source>Arbeitsblatt drucken</source>
        <translation>Print worksheet</translation>
    </message>
</context>
</TS>
