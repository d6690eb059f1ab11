<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ActionAvailability</name>
    <message>
        <source>Wait until the device is written or ejected.</source>
        <translation>Warten Sie, bis das Gerät beschrieben oder ausgeworfen ist.</translation>
    </message>
    <message>
        <source>The settings cannot be changed while writing to several devices.</source>
        <translation>Während auf mehrere Geräte geschrieben wird, lassen sich die Einstellungen nicht ändern.</translation>
    </message>
    <message>
        <source>Stop writing to several devices first.</source>
        <translation>Beenden Sie zuerst das Schreiben auf mehrere Geräte.</translation>
    </message>
    <message>
        <source>Fix the highlighted fields first.</source>
        <translation>Korrigieren Sie zuerst die markierten Felder.</translation>
    </message>
</context>
<context>
    <name>Bridge</name>
    <message>
        <source>Command %1 not found</source>
        <translation>Befehl %1 nicht gefunden</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Unknown command %1.</source>
        <translation>Unbekannter Befehl %1.</translation>
    </message>
    <message>
        <source>%1 needs a value.</source>
        <translation>%1 braucht einen Wert.</translation>
    </message>
    <message>
        <source>%1 takes no value.</source>
        <translation>%1 nimmt keinen Wert.</translation>
    </message>
    <message>
        <source>--count needs a whole number from 1 to %1.</source>
        <translation>--count braucht eine ganze Zahl von 1 bis %1.</translation>
    </message>
    <message>
        <source>--last needs a whole number.</source>
        <translation>--last braucht eine ganze Zahl.</translation>
    </message>
    <message>
        <source>Unknown option %1.</source>
        <translation>Unbekannte Option %1.</translation>
    </message>
    <message>
        <source>%1 does not go with %2.</source>
        <translation>%1 passt nicht zu %2.</translation>
    </message>
    <message>
        <source>check needs one FILE.</source>
        <translation>check braucht genau eine DATEI.</translation>
    </message>
    <message>
        <source>%1 takes no %2.</source>
        <translation>%1 nimmt kein %2.</translation>
    </message>
    <message>
        <source>write needs either --profile NAME-OR-ID or --file FILE.</source>
        <translation>write braucht entweder --profile NAME-ODER-ID oder --file DATEI.</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>info</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>%1: %2 error(s).</source>
        <translation>%1: %2 Fehler.</translation>
    </message>
    <message>
        <source>%1: no errors.</source>
        <translation>%1: keine Fehler.</translation>
    </message>
    <message>
        <source>CONFIG.TXT is waiting for the device: unplug it and long-press the power button.</source>
        <translation>CONFIG.TXT wartet auf das Gerät: Ziehen Sie es ab und drücken Sie lange die Ein/Aus-Taste.</translation>
    </message>
    <message>
        <source>The device took the settings: INFO.TXT is on the drive.</source>
        <translation>Das Gerät hat die Einstellungen übernommen: INFO.TXT liegt auf dem Laufwerk.</translation>
    </message>
    <message>
        <source>No INFO.TXT on the drive.</source>
        <translation>Keine INFO.TXT auf dem Laufwerk.</translation>
    </message>
    <message>
        <source>%1 line(s) of the journal hold no entry and were skipped.</source>
        <translation>%1 Zeile(n) des Protokolls enthalten keinen Eintrag und wurden übersprungen.</translation>
    </message>
    <message>
        <source>Several profiles are named %1; give the id of one: %2.</source>
        <translation>Mehrere Profile heißen %1; geben Sie die ID eines davon an: %2.</translation>
    </message>
    <message>
        <source>No profile is named %1 or has that id. &apos;kalvorne-cli profiles&apos; lists them.</source>
        <translation>Kein Profil heißt %1 oder hat diese ID. ‚kalvorne-cli profiles‘ listet sie auf.</translation>
    </message>
    <message>
        <source>Drive %1 of %2 (%3): write %4, verification %5, eject %6.</source>
        <translation>Laufwerk %1 von %2 (%3): Schreiben %4, Prüfung %5, Auswerfen %6.</translation>
    </message>
    <message>
        <source>%1 (drive %2 of %3)</source>
        <translation>%1 (Laufwerk %2 von %3)</translation>
    </message>
    <message>
        <source>Unplug the drive at %1 to go on with drive %2 of %3.</source>
        <translation>Ziehen Sie das Laufwerk unter %1 ab, um mit Laufwerk %2 von %3 weiterzumachen.</translation>
    </message>
    <message>
        <source>Done: %1 of %2 drive(s) written.</source>
        <translation>Fertig: %1 von %2 Laufwerk(en) beschrieben.</translation>
    </message>
    <message>
        <source>Stopped: %1 of %2 drive(s) written.</source>
        <translation>Angehalten: %1 von %2 Laufwerk(en) beschrieben.</translation>
    </message>
    <message>
        <source>Stopped after a failure: %1 of %2 drive(s) written.</source>
        <translation>Nach einem Fehler angehalten: %1 von %2 Laufwerk(en) beschrieben.</translation>
    </message>
    <message>
        <source>No command given.</source>
        <translation>Kein Befehl angegeben.</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>  --json                   One JSON object per line on standard output, errors included.
  --help, -h               This text.
</source>
        <translation>  --json                   Ein JSON-Objekt pro Zeile auf der Standardausgabe, Fehler eingeschlossen.
  --help, -h               Dieser Text.
</translation>
    </message>
    <message>
        <source>  2    the command line is not understood
</source>
        <translation>  2    die Befehlszeile ist unverständlich
</translation>
    </message>
    <message>
        <source>kalvorne-cli profiles [--json]

List the profiles (id, name, last update): the built-in Default first, then the stored ones.
</source>
        <translation>kalvorne-cli profiles [--json]

Die Profile auflisten (ID, Name, letzte Änderung): zuerst das vorgegebene Profil Default, dann die gespeicherten.
</translation>
    </message>
    <message>
        <source>success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>the profiles could not be read</source>
        <translation>die Profile ließen sich nicht lesen</translation>
    </message>
    <message>
        <source>kalvorne-cli check FILE [--json]

Read a CONFIG.TXT and list its warnings and validation issues.
</source>
        <translation>kalvorne-cli check DATEI [--json]

Eine CONFIG.TXT lesen und ihre Warnungen und Prüfergebnisse auflisten.
</translation>
    </message>
    <message>
        <source>the file has no error</source>
        <translation>die Datei enthält keinen Fehler</translation>
    </message>
    <message>
        <source>the file could not be read</source>
        <translation>die Datei ließ sich nicht lesen</translation>
    </message>
    <message>
        <source>  3    the configuration has errors or sets no setting
</source>
        <translation>  3    die Konfiguration enthält Fehler oder setzt keine Einstellung
</translation>
    </message>
    <message>
        <source>kalvorne-cli status [--info] [--json]

Tell the state of the Q-4800 drive once: none, several, connected, waiting
(CONFIG.TXT not yet taken by the device) or taken (the device took the settings
and left INFO.TXT).
</source>
        <translation>kalvorne-cli status [--info] [--json]

Einmal den Zustand des Q-4800-Laufwerks melden: keins, mehrere, verbunden, wartend
(CONFIG.TXT vom Gerät noch nicht übernommen) oder übernommen (das Gerät hat die
Einstellungen übernommen und INFO.TXT hinterlegt).
</translation>
    </message>
    <message>
        <source>  --info                   Also print INFO.TXT.
</source>
        <translation>  --info                   Auch INFO.TXT ausgeben.
</translation>
    </message>
    <message>
        <source>one Q-4800 drive, its state told</source>
        <translation>ein Q-4800-Laufwerk, sein Zustand gemeldet</translation>
    </message>
    <message>
        <source>the drive could not be looked at</source>
        <translation>das Laufwerk ließ sich nicht prüfen</translation>
    </message>
    <message>
        <source>  4    no Q-4800 drive, or several
</source>
        <translation>  4    kein Q-4800-Laufwerk oder mehrere
</translation>
    </message>
    <message>
        <source>kalvorne-cli write (--profile NAME-OR-ID | --file FILE) [--eject] [--wait] [--count N]
                   [--json]

Validate the configuration, refuse it when it has errors, then write CONFIG.TXT to
the single Q-4800 drive, read it back, and eject the drive with --eject. Every
write adds one line to the journal of writes.
</source>
        <translation>kalvorne-cli write (--profile NAME-ODER-ID | --file DATEI) [--eject] [--wait] [--count N]
                   [--json]

Die Konfiguration prüfen, sie bei Fehlern ablehnen, dann CONFIG.TXT auf das eine
Q-4800-Laufwerk schreiben, zurücklesen und das Laufwerk mit --eject auswerfen. Jeder
Schreibvorgang fügt dem Schreibprotokoll eine Zeile hinzu.
</translation>
    </message>
    <message>
        <source>every drive written</source>
        <translation>alle Laufwerke beschrieben</translation>
    </message>
    <message>
        <source>a file, profile, write, verification, eject or the journal failed</source>
        <translation>eine Datei, ein Profil, das Schreiben, die Prüfung, das Auswerfen oder das Protokoll schlug fehl</translation>
    </message>
    <message>
        <source>kalvorne-cli journal [--last N] [--json]

Print the journal of writes.
</source>
        <translation>kalvorne-cli journal [--last N] [--json]

Das Schreibprotokoll ausgeben.
</translation>
    </message>
    <message>
        <source>  --last N                 Only the last N entries.
</source>
        <translation>  --last N                 Nur die letzten N Einträge.
</translation>
    </message>
    <message>
        <source>the journal could not be read</source>
        <translation>das Protokoll ließ sich nicht lesen</translation>
    </message>
    <message>
        <source>Usage: %1
Options:
%2
Exit statuses:
%3</source>
        <translation>Aufruf: %1
Optionen:
%2
Exit-Status:
%3</translation>
    </message>
    <message>
        <source>Try &apos;kalvorne-cli --help&apos;.</source>
        <translation>Mehr dazu mit ‚kalvorne-cli --help‘.</translation>
    </message>
    <message>
        <source>No Q-4800 drive found. Plug in the device via USB; its volume label must be Q-4800.</source>
        <translation>Kein Q-4800-Laufwerk gefunden. Schließen Sie das Gerät per USB an; die Laufwerksbezeichnung muss Q-4800 lauten.</translation>
    </message>
    <message>
        <source>%1 sets none of the Q-4800&apos;s settings: it is empty or no CONFIG.TXT.</source>
        <translation>%1 setzt keine Einstellung des Q-4800: Die Datei ist leer oder keine CONFIG.TXT.</translation>
    </message>
    <message>
        <source>%1 sets none of the Q-4800&apos;s settings: it is empty or no CONFIG.TXT. Nothing was written.</source>
        <translation>%1 setzt keine Einstellung des Q-4800: Die Datei ist leer oder keine CONFIG.TXT. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>name needs one NAME, or --clear.</source>
        <translation>name braucht einen NAMEN oder --clear.</translation>
    </message>
    <message>
        <source>diff needs either --profile NAME-OR-ID or --file FILE.</source>
        <translation>diff braucht entweder --profile NAME-ODER-ID oder --file DATEI.</translation>
    </message>
    <message>
        <source>kalvorne-cli name (NAME | --clear) [--json]

Name the logger plugged in, known by its drive&apos;s volume serial number or
UUID. The device bar, fleet runs, the journal and status use the name. Names are
kept in KalvorneConfig/loggers.json beside the profiles.
</source>
        <translation>kalvorne-cli name (NAME | --clear) [--json]

Dem angeschlossenen Logger einen Namen geben; er wird an der Seriennummer oder
UUID seines Laufwerks erkannt. Die Geräteleiste, Serienläufe, das Protokoll und
status zeigen den Namen. Die Namen stehen in KalvorneConfig/loggers.json neben
den Profilen.
</translation>
    </message>
    <message>
        <source>  --clear                  Take the logger&apos;s name away.
</source>
        <translation>  --clear                  Den Namen des Loggers wegnehmen.
</translation>
    </message>
    <message>
        <source>the logger named</source>
        <translation>der Logger ist benannt</translation>
    </message>
    <message>
        <source>the drive tells no identity, or the name could not be kept</source>
        <translation>das Laufwerk nennt keine Kennung, oder der Name ließ sich nicht speichern</translation>
    </message>
    <message>
        <source>kalvorne-cli loggers [--csv] [--json]

List the loggers of the journal of writes, one line each: name, volume serial
number or UUID, last write (local time), profile, outcome, number of writes, and
for the one plugged in its state: waiting (CONFIG.TXT not yet taken) or took the
settings (INFO.TXT&apos;s time).
</source>
        <translation>kalvorne-cli loggers [--csv] [--json]

Die Logger des Schreibprotokolls auflisten, je einen pro Zeile: Name,
Seriennummer oder UUID, letzter Schreibvorgang (Ortszeit), Profil, Ergebnis,
Anzahl der Schreibvorgänge und beim angeschlossenen sein Zustand: wartend
(CONFIG.TXT noch nicht übernommen) oder Einstellungen übernommen (Zeit von
INFO.TXT).
</translation>
    </message>
    <message>
        <source>  --csv                    A roster of the loggers to start from, for write --roster:
                           name,volumeId,profile.
</source>
        <translation>  --csv                    Eine Liste der Logger zum Anfangen, für write --roster:
                           name,volumeId,profile.
</translation>
    </message>
    <message>
        <source>kalvorne-cli read [--out FILE] [--json]

Print the CONFIG.TXT waiting on the logger plugged in, with its warnings on
standard error; without one, say so and what INFO.TXT says.
</source>
        <translation>kalvorne-cli read [--out DATEI] [--json]

Die auf dem angeschlossenen Logger wartende CONFIG.TXT ausgeben, ihre Warnungen
auf der Standardfehlerausgabe; ohne eine das sagen und was INFO.TXT sagt.
</translation>
    </message>
    <message>
        <source>  --out FILE               Save CONFIG.TXT to FILE, byte for byte.
</source>
        <translation>  --out DATEI              CONFIG.TXT Byte für Byte in DATEI speichern.
</translation>
    </message>
    <message>
        <source>CONFIG.TXT printed or saved</source>
        <translation>CONFIG.TXT ausgegeben oder gespeichert</translation>
    </message>
    <message>
        <source>the drive or FILE could not be read or written</source>
        <translation>das Laufwerk oder DATEI ließ sich nicht lesen oder schreiben</translation>
    </message>
    <message>
        <source>  4    no Q-4800 drive, or several
  5    no CONFIG.TXT waits on the drive: the device took it, or none was written
</source>
        <translation>  4    kein Q-4800-Laufwerk oder mehrere
  5    keine CONFIG.TXT wartet auf dem Laufwerk: das Gerät hat sie übernommen, oder keine wurde geschrieben
</translation>
    </message>
    <message>
        <source>kalvorne-cli diff (--profile NAME-OR-ID | --file FILE) [--json]

List the settings in which the CONFIG.TXT waiting on the logger plugged in
differs from the configuration, one line each: key, on the logger, in the
profile.
</source>
        <translation>kalvorne-cli diff (--profile NAME-ODER-ID | --file DATEI) [--json]

Die Einstellungen auflisten, in denen die auf dem angeschlossenen Logger wartende
CONFIG.TXT von der Konfiguration abweicht, je eine pro Zeile: Schlüssel, auf dem
Logger, im Profil.
</translation>
    </message>
    <message>
        <source>  --profile NAME-OR-ID     The stored profile with that id or name.
  --file FILE              The configuration in FILE.
</source>
        <translation>  --profile NAME-ODER-ID   Das gespeicherte Profil mit dieser ID oder diesem Namen.
  --file DATEI             Die Konfiguration in DATEI.
</translation>
    </message>
    <message>
        <source>the same settings</source>
        <translation>dieselben Einstellungen</translation>
    </message>
    <message>
        <source>the settings differ</source>
        <translation>die Einstellungen weichen ab</translation>
    </message>
    <message>
        <source>  4    no Q-4800 drive, or several
  5    no CONFIG.TXT waits on the drive: the device took it, or none was written
  6    the profile, the file or the drive could not be read
</source>
        <translation>  4    kein Q-4800-Laufwerk oder mehrere
  5    keine CONFIG.TXT wartet auf dem Laufwerk: das Gerät hat sie übernommen, oder keine wurde geschrieben
  6    das Profil, die Datei oder das Laufwerk ließ sich nicht lesen
</translation>
    </message>
    <message>
        <source>The logger %1 is named %2.</source>
        <translation>Der Logger %1 heißt %2.</translation>
    </message>
    <message>
        <source>The logger %1 has no name now.</source>
        <translation>Der Logger %1 hat jetzt keinen Namen.</translation>
    </message>
    <message>
        <source>plugged in: waiting (CONFIG.TXT not yet taken by the device)</source>
        <translation>angeschlossen: wartend (CONFIG.TXT vom Gerät noch nicht übernommen)</translation>
    </message>
    <message>
        <source>plugged in: took the settings (INFO.TXT %1)</source>
        <translation>angeschlossen: Einstellungen übernommen (INFO.TXT %1)</translation>
    </message>
    <message>
        <source>plugged in: took the settings</source>
        <translation>angeschlossen: Einstellungen übernommen</translation>
    </message>
    <message>
        <source>plugged in</source>
        <translation>angeschlossen</translation>
    </message>
    <message>
        <source>write %1, verification %2, eject %3</source>
        <translation>Schreiben %1, Prüfung %2, Auswerfen %3</translation>
    </message>
    <message>
        <source>%1 write(s)</source>
        <translation>%1 Schreibvorgang/-vorgänge</translation>
    </message>
    <message>
        <source>No CONFIG.TXT is waiting on the drive: the device took it, or none was written.</source>
        <translation>Auf dem Laufwerk wartet keine CONFIG.TXT: das Gerät hat sie übernommen, oder keine wurde geschrieben.</translation>
    </message>
    <message>
        <source>INFO.TXT (%1):</source>
        <translation>INFO.TXT (%1):</translation>
    </message>
    <message>
        <source>The logger&apos;s CONFIG.TXT was saved to %1.</source>
        <translation>Die CONFIG.TXT des Loggers wurde in %1 gespeichert.</translation>
    </message>
    <message>
        <source>The logger holds the same settings.</source>
        <translation>Der Logger hat dieselben Einstellungen.</translation>
    </message>
    <message>
        <source>%1 setting(s) differ (key, on the logger, in the profile).</source>
        <translation>%1 Einstellung(en) weichen ab (Schlüssel, auf dem Logger, im Profil).</translation>
    </message>
    <message>
        <source>cannot write the output: %1</source>
        <translation>die Ausgabe kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>built-in</source>
        <translation>vorgegeben</translation>
    </message>
    <message>
        <source>Drive %1 is written and read back but still mounted: remove it safely by hand to go on with the next one.</source>
        <translation>Laufwerk %1 ist beschrieben und zurückgelesen, aber noch eingehängt: es von Hand sicher entfernen, um mit dem nächsten weiterzumachen.</translation>
    </message>
    <message>
        <source>%1 drive(s) could not be ejected: remove them safely by hand.</source>
        <translation>%1 Laufwerk(e) ließen sich nicht auswerfen: sie von Hand sicher entfernen.</translation>
    </message>
    <message>
        <source>  3    the configuration has errors or sets no setting: nothing was written
  4    no Q-4800 drive, or several (without --wait)
  7    every drive written and read back, but one or more could not be ejected:
       remove them safely by hand
  129  stopped by SIGHUP (the terminal went away) between two drives
  130  stopped with Ctrl+C between two drives
  143  stopped by SIGTERM between two drives
</source>
        <translation>  3    die Konfiguration enthält Fehler oder setzt keine Einstellung: nichts wurde geschrieben
  4    kein Q-4800-Laufwerk oder mehrere (ohne --wait)
  7    jedes Laufwerk beschrieben und zurückgelesen, aber eins oder mehrere ließen sich nicht
       auswerfen: sie von Hand sicher entfernen
  129  durch SIGHUP (Terminal geschlossen) zwischen zwei Laufwerken angehalten
  130  mit Strg+C zwischen zwei Laufwerken angehalten
  143  durch SIGTERM zwischen zwei Laufwerken angehalten
</translation>
    </message>
    <message>
        <source>--roster does not go with --profile or --file.</source>
        <translation>--roster passt nicht zu --profile oder --file.</translation>
    </message>
    <message>
        <source>%1 lists no logger.</source>
        <translation>%1 führt keinen Logger auf.</translation>
    </message>
    <message>
        <source>The roster cannot be written: nothing was written.</source>
        <translation>Die Liste kann nicht geschrieben werden: nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>Usage: kalvorne-cli COMMAND [OPTIONS] [--json]

Configures Kalvorne Q-4800 track loggers from the command line, with the profiles and the journal
of the Kalvorne Q-4800 Config Toolkit window.

Commands:
  profiles                 List the stored profiles (id, name, last update).
  check FILE               Read a CONFIG.TXT and list its warnings and validation issues.
  status [--info]          Tell the state of the Q-4800 drive: none, several, connected, waiting
                           (CONFIG.TXT not yet taken by the device) or taken (the device took the
                           settings and left INFO.TXT); --info also prints INFO.TXT.
  write (--profile NAME-OR-ID | --file FILE) [--eject] [--wait] [--count N]
                           Validate the configuration, refuse it when it has errors, then write
                           CONFIG.TXT to the single Q-4800 drive, read it back, and eject the drive
                           with --eject. --wait waits for the drive to appear. --count N writes N
                           drives one after another (and waits for each): after each drive, the
                           next is taken only once the previous one is gone. Two drives at once
                           are never written. Ctrl+C stops between two drives, never during one;
                           so do SIGTERM and SIGHUP. --roster FILE instead gives each logger the
                           profile and name of its row in FILE (CSV: name,volumeId,profile) and
                           refuses the loggers it does not list.
  journal [--last N]       Print the journal of writes (all entries, or the last N), one line
                           each, in local time, with the drive&apos;s volume serial number or UUID.
  name (NAME | --clear)    Name the logger plugged in (&quot;Station 3&quot;), known by its drive&apos;s volume
                           serial number or UUID; --clear takes its name away.
  loggers [--csv]          List the loggers this computer has written: name, identity, last write,
                           profile, outcome, writes, and the state of the one plugged in. --csv
                           writes them as a roster to start from (name,volumeId,profile).
  read [--out FILE]        Print the CONFIG.TXT waiting on the logger plugged in, or save it to
                           FILE; without one, say so and what INFO.TXT says (exit status 5).
  diff (--profile NAME-OR-ID | --file FILE)
                           List the settings in which the logger&apos;s waiting CONFIG.TXT differs from
                           the configuration: key, on the logger, in the profile.

Options:
  --json                   One JSON object per line on standard output, errors included.
  --help, -h               This text; after a command, the help of that command.
  --version                The program&apos;s name and version.

Every write, from this program or the window, adds one line to the journal of writes in
KalvorneConfig/journal.jsonl beside the profiles (times in UTC).

In the text output, names, paths and lines of files print with control characters escaped, so
that each record stays on its line: \n, \r and \t; others as \u and four hex digits (\u001B,
\u0085); bytes that are no UTF-8 as \x and two hex digits. --json prints the texts themselves.

Exit statuses:
  0    success (for check: the file has no error; for diff: the same settings)
  1    a file, profile, write, verification, eject or the journal failed (for diff: the
       settings differ)
  2    the command line is not understood
  3    the configuration has errors or sets no setting: nothing was written
  4    no Q-4800 drive, or several (status, name, read, diff; write without --wait)
  5    no CONFIG.TXT waits on the drive: the device took it, or none was written (read, diff)
  6    the profile, the file or the drive could not be read (diff)
  7    every drive was written and read back, but one or more could not be ejected: remove
       them safely by hand (write --eject)
  129  stopped by SIGHUP (the terminal went away) between two drives
  130  stopped with Ctrl+C between two drives
  143  stopped by SIGTERM between two drives
</source>
        <translation>Aufruf: kalvorne-cli BEFEHL [OPTIONEN] [--json]

Konfiguriert Kalvorne-Q-4800-Tracklogger von der Befehlszeile aus, mit den Profilen und dem
Protokoll des Fensters „Kalvorne Q-4800 Config Toolkit“.

Befehle:
  profiles                 Die gespeicherten Profile auflisten (ID, Name, letzte Änderung).
  check DATEI              Eine CONFIG.TXT lesen und ihre Warnungen und Prüfergebnisse auflisten.
  status [--info]          Den Zustand des Q-4800-Laufwerks melden: keins, mehrere, verbunden, wartend
                           (CONFIG.TXT vom Gerät noch nicht übernommen) oder übernommen (das Gerät hat
                           die Einstellungen übernommen und INFO.TXT hinterlegt); --info gibt auch
                           INFO.TXT aus.
  write (--profile NAME-ODER-ID | --file DATEI) [--eject] [--wait] [--count N]
                           Die Konfiguration prüfen, sie bei Fehlern ablehnen, dann CONFIG.TXT auf das
                           eine Q-4800-Laufwerk schreiben, zurücklesen und das Laufwerk mit --eject
                           auswerfen. --wait wartet, bis das Laufwerk erscheint. --count N beschreibt
                           N Laufwerke nacheinander (und wartet auf jedes): nach jedem Laufwerk wird das
                           nächste erst genommen, wenn das vorige weg ist. Nie werden zwei Laufwerke
                           zugleich beschrieben. Strg+C hält zwischen zwei Laufwerken an, nie während
                           eines; ebenso SIGTERM und SIGHUP. --roster DATEI gibt stattdessen jedem
                           Logger Profil und Namen seiner Zeile in DATEI (CSV: name,volumeId,profile)
                           und lehnt die Logger ab, die sie nicht aufführt.
  journal [--last N]       Das Schreibprotokoll ausgeben (alle Einträge oder die letzten N), je einer
                           pro Zeile, in Ortszeit, mit der Seriennummer oder UUID des Laufwerks.
  name (NAME | --clear)    Dem angeschlossenen Logger einen Namen geben („Station 3“); er wird an der
                           Seriennummer oder UUID seines Laufwerks erkannt. --clear nimmt den Namen weg.
  loggers [--csv]          Die Logger auflisten, die dieser Computer beschrieben hat: Name, Kennung,
                           letzter Schreibvorgang, Profil, Ergebnis, Anzahl, und den Zustand des
                           angeschlossenen. --csv gibt sie als Liste zum Anfangen aus
                           (name,volumeId,profile).
  read [--out DATEI]       Die auf dem angeschlossenen Logger wartende CONFIG.TXT ausgeben oder in
                           DATEI speichern; ohne eine das sagen und was INFO.TXT sagt (Exit-Status 5).
  diff (--profile NAME-ODER-ID | --file DATEI)
                           Die Einstellungen auflisten, in denen die wartende CONFIG.TXT des Loggers
                           von der Konfiguration abweicht: Schlüssel, auf dem Logger, im Profil.

Optionen:
  --json                   Ein JSON-Objekt pro Zeile auf der Standardausgabe, Fehler eingeschlossen.
  --help, -h               Dieser Text; nach einem Befehl die Hilfe zu diesem Befehl.
  --version                Name und Version des Programms.

Jeder Schreibvorgang, aus diesem Programm oder aus dem Fenster, fügt dem Schreibprotokoll in
KalvorneConfig/journal.jsonl neben den Profilen eine Zeile hinzu (Zeiten in UTC).

In der Textausgabe erscheinen Steuerzeichen in Namen, Pfaden und Dateizeilen maskiert, damit
jeder Datensatz auf seiner Zeile bleibt: \n, \r und \t; andere als \u mit vier Hexziffern
(\u001B, \u0085); Bytes, die kein UTF-8 sind, als \x mit zwei Hexziffern. --json gibt die
Texte unverändert aus.

Exit-Status:
  0    Erfolg (bei check: die Datei enthält keinen Fehler; bei diff: dieselben Einstellungen)
  1    eine Datei, ein Profil, das Schreiben, die Prüfung, das Auswerfen oder das Protokoll schlug fehl
       (bei diff: die Einstellungen weichen ab)
  2    die Befehlszeile ist unverständlich
  3    die Konfiguration enthält Fehler oder setzt keine Einstellung: nichts wurde geschrieben
  4    kein Q-4800-Laufwerk oder mehrere (status, name, read, diff; write ohne --wait)
  5    keine CONFIG.TXT wartet auf dem Laufwerk: das Gerät hat sie übernommen, oder keine wurde
       geschrieben (read, diff)
  6    das Profil, die Datei oder das Laufwerk ließ sich nicht lesen (diff)
  7    jedes Laufwerk beschrieben und zurückgelesen, aber eins oder mehrere ließen sich nicht
       auswerfen: sie von Hand sicher entfernen (write --eject)
  129  durch SIGHUP (Terminal geschlossen) zwischen zwei Laufwerken angehalten
  130  mit Strg+C zwischen zwei Laufwerken angehalten
  143  durch SIGTERM zwischen zwei Laufwerken angehalten
</translation>
    </message>
    <message>
        <source>  --profile NAME-OR-ID     The stored profile with that id or name.
  --file FILE              The configuration in FILE.
  --eject                  Eject the drive once written and read back.
  --wait                   Wait for the drive to appear.
  --count N                Write N drives one after another (and wait for each): after
                           each drive, the next is taken only once the previous one is
                           gone. Two drives at once are never written, and no logger
                           twice in one run. Ctrl+C, SIGTERM and SIGHUP stop between
                           two drives, never during one.
  --roster FILE            Instead of --profile or --file: a roster (CSV with the header
                           name,volumeId,profile). Each logger gets the profile and name
                           of its row; one it does not list is refused, nothing written,
                           and the run waits for the next. The roster is checked whole
                           before any drive is touched (exit status 3).
</source>
        <translation>  --profile NAME-ODER-ID   Das gespeicherte Profil mit dieser ID oder diesem Namen.
  --file DATEI             Die Konfiguration in DATEI.
  --eject                  Das Laufwerk auswerfen, sobald es beschrieben und zurückgelesen ist.
  --wait                   Warten, bis das Laufwerk erscheint.
  --count N                N Laufwerke nacheinander beschreiben (und auf jedes warten): nach jedem
                           Laufwerk wird das nächste erst genommen, wenn das vorige weg ist. Nie werden
                           zwei Laufwerke zugleich beschrieben, kein Logger zweimal in einem Lauf.
                           Strg+C, SIGTERM und SIGHUP halten zwischen zwei Laufwerken an, nie während
                           eines.
  --roster DATEI           Statt --profile oder --file: eine Liste (CSV mit der Kopfzeile
                           name,volumeId,profile). Jeder Logger bekommt Profil und Namen seiner
                           Zeile; einer, den sie nicht aufführt, wird abgelehnt, nichts geschrieben,
                           und der Lauf wartet auf den nächsten. Die Liste wird ganz geprüft, bevor
                           ein Laufwerk berührt wird (Exit-Status 3).
</translation>
    </message>
    <message>
        <source>Internal error: the answer to %1 has an unexpected shape.</source>
        <translation>Interner Fehler: Die Antwort auf %1 hat eine unerwartete Form.</translation>
    </message>
</context>
<context>
    <name>Device</name>
    <message>
        <source>Unsupported device id for volume detection: %1</source>
        <translation>Nicht unterstützte Geräte-ID für die Laufwerkssuche: %1</translation>
    </message>
    <message>
        <source>%1 not found. Plug in the device and wait until a drive named %1 appears.</source>
        <translation>%1 nicht gefunden. Schließen Sie das Gerät an und warten Sie, bis ein Laufwerk namens %1 erscheint.</translation>
    </message>
    <message>
        <source>%1 is not currently mounted.</source>
        <translation>%1 ist derzeit nicht eingehängt.</translation>
    </message>
    <message>
        <source>Multiple drives are labeled %1. Unplug the extras so only one remains, then try again.</source>
        <translation>Mehrere Laufwerke heißen %1. Ziehen Sie die übrigen ab, bis nur eines bleibt, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>No drive is mounted at %1 any more.</source>
        <translation>Unter %1 ist kein Laufwerk mehr eingehängt.</translation>
    </message>
    <message>
        <source>The drive&apos;s folder %1 is covered by another file system; unmount it and try again.</source>
        <translation>Der Ordner %1 des Laufwerks ist von einem anderen Dateisystem verdeckt; hängen Sie es aus und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The drive at %1 is no longer the one that was found.</source>
        <translation>Das Laufwerk unter %1 ist nicht mehr das gefundene.</translation>
    </message>
    <message>
        <source>%1 is being written by another program</source>
        <translation>%1 wird gerade von einem anderen Programm beschrieben</translation>
    </message>
    <message>
        <source>%1 was unmounted before the write was finished. Plug it in again and write once more.</source>
        <translation>%1 wurde ausgehängt, bevor das Schreiben fertig war. Schließen Sie es wieder an und schreiben Sie noch einmal.</translation>
    </message>
    <message>
        <source>Could not read CONFIG.TXT back from %1 to verify it (%2). Write it again before unplugging the device.</source>
        <translation>CONFIG.TXT konnte zur Prüfung nicht von %1 zurückgelesen werden (%2). Schreiben Sie die Datei erneut, bevor Sie das Gerät abziehen.</translation>
    </message>
    <message>
        <source>CONFIG.TXT on %1 does not read back as written (%2). Write it again; if this repeats, the drive may be full or failing.</source>
        <translation>CONFIG.TXT auf %1 liest sich nicht so zurück, wie sie geschrieben wurde (%2). Schreiben Sie sie erneut; geschieht das wieder, ist das Laufwerk vielleicht voll oder defekt.</translation>
    </message>
    <message>
        <source>it holds more than the %1 bytes written</source>
        <translation>sie enthält mehr als die %1 geschriebenen Bytes</translation>
    </message>
    <message>
        <source>first difference at byte %1 of the %2 written</source>
        <translation>erster Unterschied bei Byte %1 von %2 geschriebenen</translation>
    </message>
    <message>
        <source>Could not eject %1 automatically (%2). Use Safely Remove Hardware in the system tray, then unplug the device.</source>
        <translation>%1 konnte nicht automatisch ausgeworfen werden (%2). Verwenden Sie „Hardware sicher entfernen“ im Infobereich und ziehen Sie dann das Gerät ab.</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>neither udisksctl of udisks2 nor umount is installed</source>
        <translation>weder udisksctl aus udisks2 noch umount ist installiert</translation>
    </message>
    <message>
        <source>no block device is mounted at %1</source>
        <translation>unter %1 ist kein Blockgerät eingehängt</translation>
    </message>
    <message>
        <source>Eject was requested for %1, but the volume is still present. Use Safely Remove Hardware in the system tray, then unplug the device.</source>
        <translation>Das Auswerfen von %1 wurde angefordert, aber das Laufwerk ist noch vorhanden. Verwenden Sie „Hardware sicher entfernen“ im Infobereich und ziehen Sie dann das Gerät ab.</translation>
    </message>
    <message>
        <source>Could not determine drive letter for %1.</source>
        <translation>Der Laufwerksbuchstabe von %1 konnte nicht ermittelt werden.</translation>
    </message>
    <message>
        <source>Could not reveal path in Explorer.</source>
        <translation>Der Pfad konnte im Explorer nicht angezeigt werden.</translation>
    </message>
</context>
<context>
    <name>DriveResult</name>
    <message>
        <source>not written</source>
        <translation>nicht geschrieben</translation>
    </message>
    <message>
        <source>written</source>
        <translation>geschrieben</translation>
    </message>
    <message>
        <source>read back</source>
        <translation>zurückgelesen</translation>
    </message>
    <message>
        <source>read back wrong</source>
        <translation>fehlerhaft zurückgelesen</translation>
    </message>
    <message>
        <source>not read back</source>
        <translation>nicht zurückgelesen</translation>
    </message>
    <message>
        <source>ejected</source>
        <translation>ausgeworfen</translation>
    </message>
    <message>
        <source>not ejected</source>
        <translation>nicht ausgeworfen</translation>
    </message>
</context>
<context>
    <name>FieldDictionary</name>
    <message>
        <source>Time zone</source>
        <translation>Zeitzone</translation>
    </message>
    <message>
        <source>Time zone for track timestamps. Applies to FUSION and CSV only.</source>
        <translation>Zeitzone der Zeitstempel im Track. Gilt nur für FUSION und CSV.</translation>
    </message>
    <message>
        <source>UTC offsets from -12:00 to +14:00 (including half/quarter hours). Ignored for GPX and NMEA.</source>
        <translation>Abweichungen von UTC zwischen -12:00 und +14:00 (auch halbe und Viertelstunden). Bei GPX und NMEA ohne Wirkung.</translation>
    </message>
    <message>
        <source>Motion detection</source>
        <translation>Bewegungserkennung</translation>
    </message>
    <message>
        <source>Sensitivity for motion-aware recording behavior.</source>
        <translation>Empfindlichkeit der bewegungsabhängigen Aufzeichnung.</translation>
    </message>
    <message>
        <source>Off disables motion detection. L/M/H set low/medium/high sensitivity. Cannot be used together with scheduled power-on (Schedule=ON has priority on Q-4800). Exact power-saving behavior depends on firmware.</source>
        <translation>Aus schaltet die Bewegungserkennung ab. L/M/H stehen für niedrige/mittlere/hohe Empfindlichkeit. Nicht zusammen mit dem zeitgesteuerten Einschalten nutzbar (Schedule=ON hat auf dem Q-4800 Vorrang). Wie genau Strom gespart wird, hängt von der Firmware ab.</translation>
    </message>
    <message>
        <source>Off (OFF)</source>
        <translation>Aus (OFF)</translation>
    </message>
    <message>
        <source>Low (L)</source>
        <translation>Niedrig (L)</translation>
    </message>
    <message>
        <source>Medium (M)</source>
        <translation>Mittel (M)</translation>
    </message>
    <message>
        <source>High (H)</source>
        <translation>Hoch (H)</translation>
    </message>
    <message>
        <source>File format</source>
        <translation>Dateiformat</translation>
    </message>
    <message>
        <source>File format used when the device saves tracks.</source>
        <translation>Format, in dem das Gerät Tracks speichert.</translation>
    </message>
    <message>
        <source>FUSION is Kalvorne fusion track and works with Fusion content. CSV suits spreadsheets. GPX is for interchange. NMEA stores raw sentences.</source>
        <translation>FUSION ist der Fusion-Track von Kalvorne und arbeitet mit dem Fusion-Inhalt. CSV eignet sich für Tabellenkalkulationen. GPX dient dem Austausch. NMEA speichert die Rohsätze.</translation>
    </message>
    <message>
        <source>FUSION — Kalvorne fusion track</source>
        <translation>FUSION – Fusion-Track von Kalvorne</translation>
    </message>
    <message>
        <source>CSV — spreadsheet text</source>
        <translation>CSV – Text für Tabellenkalkulation</translation>
    </message>
    <message>
        <source>GPX — interchange track</source>
        <translation>GPX – Track zum Austausch</translation>
    </message>
    <message>
        <source>NMEA — raw sentences</source>
        <translation>NMEA – Rohsätze</translation>
    </message>
    <message>
        <source>Fusion content</source>
        <translation>Fusion-Inhalt</translation>
    </message>
    <message>
        <source>What to record in FUSION format: GNSS, IMU, or both.</source>
        <translation>Was im FUSION-Format aufgezeichnet wird: GNSS, IMU oder beides.</translation>
    </message>
    <message>
        <source>IMU-only is continuous and ignores Logging mode. Not used when Format is not FUSION.</source>
        <translation>Nur IMU zeichnet durchgehend auf und lässt den Aufzeichnungsmodus außer Acht. Ohne Wirkung, wenn das Format nicht FUSION ist.</translation>
    </message>
    <message>
        <source>GNSS — positioning only</source>
        <translation>GNSS – nur Positionsbestimmung</translation>
    </message>
    <message>
        <source>GNSS+IMU — positioning and inertial</source>
        <translation>GNSS+IMU – Position und Inertialdaten</translation>
    </message>
    <message>
        <source>IMU — IMU only (GNSS off)</source>
        <translation>IMU – nur IMU (GNSS aus)</translation>
    </message>
    <message>
        <source>Logging mode</source>
        <translation>Aufzeichnungsmodus</translation>
    </message>
    <message>
        <source>When to write a point: by rate, distance, or time.</source>
        <translation>Wann ein Punkt gespeichert wird: nach Rate, Strecke oder Zeit.</translation>
    </message>
    <message>
        <source>Use 1Hz for dense tracks. Distance modes thin points by travel. Long intervals (&gt;=1 min) reduce file size for patrols.</source>
        <translation>1Hz ergibt dichte Tracks. Die Streckenmodi setzen Punkte nach zurückgelegtem Weg. Lange Intervalle (&gt;=1 min) halten die Dateien bei Streifengängen klein.</translation>
    </message>
    <message>
        <source>Speed mask</source>
        <translation>Geschwindigkeitsschwelle</translation>
    </message>
    <message>
        <source>Ignore movement below this speed (or Off).</source>
        <translation>Bewegung unterhalb dieser Geschwindigkeit ignorieren (oder Aus).</translation>
    </message>
    <message>
        <source>OFF disables the speed gate. Otherwise set 1–200 with unit KM or MI (per device docs). Useful for vehicles to skip parking noise.</source>
        <translation>OFF schaltet die Schwelle ab. Sonst 1–200 mit der Einheit KM oder MI (laut Gerätedokumentation). Nützlich in Fahrzeugen, um Streuung beim Parken auszublenden.</translation>
    </message>
    <message>
        <source>One track per day</source>
        <translation>Ein Track pro Tag</translation>
    </message>
    <message>
        <source>One file per day vs a new file each power-on.</source>
        <translation>Eine Datei pro Tag statt einer neuen Datei bei jedem Einschalten.</translation>
    </message>
    <message>
        <source>OFF creates a new file each power-on. ON merges the same day into one track/file.</source>
        <translation>OFF legt bei jedem Einschalten eine neue Datei an. ON fasst einen Tag in einem Track bzw. einer Datei zusammen.</translation>
    </message>
    <message>
        <source>Off — new file each power-on</source>
        <translation>Aus – neue Datei bei jedem Einschalten</translation>
    </message>
    <message>
        <source>On — one file per day</source>
        <translation>Ein – eine Datei pro Tag</translation>
    </message>
    <message>
        <source>Scheduled power-on</source>
        <translation>Zeitgesteuertes Einschalten</translation>
    </message>
    <message>
        <source>Wake and run automatically on a daily schedule.</source>
        <translation>Täglich nach Zeitplan automatisch einschalten und aufzeichnen.</translation>
    </message>
    <message>
        <source>When On, set wake time and duration below. Useful for unattended daily patrols. Enabling Schedule turns off motion detection (hardware priority).</source>
        <translation>Wenn Ein, unten Weckzeit und Dauer festlegen. Nützlich für tägliche Streifengänge ohne Aufsicht. Das Einschalten des Zeitplans schaltet die Bewegungserkennung ab (Vorrang der Hardware).</translation>
    </message>
    <message>
        <source>On (ON)</source>
        <translation>Ein (ON)</translation>
    </message>
    <message>
        <source>Wake time</source>
        <translation>Weckzeit</translation>
    </message>
    <message>
        <source>Time of day to wake the device (24-hour).</source>
        <translation>Uhrzeit, zu der das Gerät aufwacht (24 Stunden).</translation>
    </message>
    <message>
        <source>Valid range 00:00–23:59. Default 08:00. Values like 1:69 or 24:00 are rejected.</source>
        <translation>Gültig von 00:00 bis 23:59. Standard 08:00. Werte wie 1:69 oder 24:00 werden abgelehnt.</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>How long to keep working after wake.</source>
        <translation>Wie lange das Gerät nach dem Aufwachen arbeitet.</translation>
    </message>
    <message>
        <source>Valid range 00:00–23:59. Vendor default is 01:00. Used only when scheduled power-on is On.</source>
        <translation>Gültig von 00:00 bis 23:59. Werkseinstellung 01:00. Nur wirksam, wenn das zeitgesteuerte Einschalten an ist.</translation>
    </message>
    <message>
        <source>Time zone and motion-related behavior.</source>
        <translation>Zeitzone und Verhalten bei Bewegung.</translation>
    </message>
    <message>
        <source>What to save and how often to log points.</source>
        <translation>Was gespeichert wird und wie oft Punkte aufgezeichnet werden.</translation>
    </message>
    <message>
        <source>Unattended wake-and-run schedule.</source>
        <translation>Zeitplan für selbsttätiges Aufwachen und Aufzeichnen.</translation>
    </message>
    <message>
        <source>By update rate</source>
        <translation>Nach Aktualisierungsrate</translation>
    </message>
    <message>
        <source>By distance (metric)</source>
        <translation>Nach Strecke (metrisch)</translation>
    </message>
    <message>
        <source>By distance (imperial)</source>
        <translation>Nach Strecke (angloamerikanisch)</translation>
    </message>
    <message>
        <source>Short time interval</source>
        <translation>Kurzes Zeitintervall</translation>
    </message>
    <message>
        <source>Long time interval</source>
        <translation>Langes Zeitintervall</translation>
    </message>
</context>
<context>
    <name>FleetRoster</name>
    <message>
        <source>The roster cannot be written, nothing was written:
%1</source>
        <translation>Die Liste kann nicht geschrieben werden, nichts wurde geschrieben:
%1</translation>
    </message>
    <message>
        <source>The roster lists no logger.</source>
        <translation>Die Liste führt keinen Logger auf.</translation>
    </message>
</context>
<context>
    <name>HandOff</name>
    <message>
        <source>Q-4800 connected</source>
        <translation>Q-4800 verbunden</translation>
    </message>
    <message>
        <source>Waiting for Q-4800… Plug in the device via USB. The volume label must be Q-4800.</source>
        <translation>Warte auf Q-4800… Schließen Sie das Gerät per USB an. Die Laufwerksbezeichnung muss Q-4800 lauten.</translation>
    </message>
    <message>
        <source>Multiple drives are labeled Q-4800. Unplug the extras so only one remains, then try again.</source>
        <translation>Mehrere Laufwerke heißen Q-4800. Ziehen Sie die übrigen ab, bis nur eines bleibt, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Q-4800 not found. Plug in the device and wait until a drive named Q-4800 appears.</source>
        <translation>Q-4800 nicht gefunden. Schließen Sie das Gerät an und warten Sie, bis ein Laufwerk namens Q-4800 erscheint.</translation>
    </message>
    <message>
        <source>CONFIG.TXT on the drive does not hold the configuration that was written.</source>
        <translation>CONFIG.TXT auf dem Laufwerk enthält nicht die geschriebene Konfiguration.</translation>
    </message>
    <message>
        <source>The drive was gone before CONFIG.TXT could be read back.</source>
        <translation>Das Laufwerk war weg, bevor CONFIG.TXT zurückgelesen werden konnte.</translation>
    </message>
    <message>
        <source>The journal could not record this write: %1</source>
        <translation>Das Protokoll konnte diesen Schreibvorgang nicht festhalten: %1</translation>
    </message>
    <message>
        <source>The drive does not tell its volume serial number or UUID, so it cannot be named.</source>
        <translation>Das Laufwerk nennt keine Seriennummer oder UUID und kann daher nicht benannt werden.</translation>
    </message>
    <message>
        <source>A logger&apos;s name cannot hold line breaks or other control characters.</source>
        <translation>Der Name eines Loggers darf keine Zeilenumbrüche oder anderen Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>A logger&apos;s name can be at most 200 bytes long.</source>
        <translation>Der Name eines Loggers darf höchstens 200 Bytes lang sein.</translation>
    </message>
    <message>
        <source>%1 (Q-4800) connected</source>
        <translation>%1 (Q-4800) verbunden</translation>
    </message>
    <message>
        <source>The folder of the profiles and the journal, %1, is on the Q-4800 drive at %2: nothing was written. Keep that folder on this computer (APPDATA, XDG_DATA_HOME or HOME).</source>
        <translation>Der Ordner der Profile und des Protokolls, %1, liegt auf dem Q-4800-Laufwerk unter %2: Es wurde nichts geschrieben. Legen Sie diesen Ordner auf diesen Computer (APPDATA, XDG_DATA_HOME oder HOME).</translation>
    </message>
    <message>
        <source>This Q-4800 was already written in this run — unplug it and plug in the next one.</source>
        <translation>Dieser Q-4800 wurde in diesem Lauf schon beschrieben – abziehen und den nächsten anschließen.</translation>
    </message>
    <message>
        <source>This is not the Q-4800 that was just written: nothing was ejected. The drive there now is another one; use Eject in the device bar to eject it.</source>
        <translation>Das ist nicht der Q-4800, der eben beschrieben wurde: nichts wurde ausgeworfen. Dort ist jetzt ein anderes Laufwerk; mit „Auswerfen“ in der Geräteleiste lässt es sich auswerfen.</translation>
    </message>
    <message>
        <source>This Q-4800 is not in the roster: nothing was written. Unplug it and plug in the next one.</source>
        <translation>Dieser Q-4800 steht nicht in der Liste: nichts wurde geschrieben. Trennen Sie ihn und schließen Sie den nächsten an.</translation>
    </message>
    <message>
        <source>Roster line %1: the file is not UTF-8 text.</source>
        <translation>Liste, Zeile %1: die Datei ist kein UTF-8-Text.</translation>
    </message>
    <message>
        <source>Roster line %1: the header name,volumeId,profile is missing.</source>
        <translation>Liste, Zeile %1: die Kopfzeile name,volumeId,profile fehlt.</translation>
    </message>
    <message>
        <source>Roster line %1: the header has no column %2.</source>
        <translation>Liste, Zeile %1: der Kopfzeile fehlt die Spalte %2.</translation>
    </message>
    <message>
        <source>Roster line %1: a quoted field is never closed.</source>
        <translation>Liste, Zeile %1: ein Feld in Anführungszeichen wird nie geschlossen.</translation>
    </message>
    <message>
        <source>Roster line %1: text follows a quoted field.</source>
        <translation>Liste, Zeile %1: auf ein Feld in Anführungszeichen folgt Text.</translation>
    </message>
    <message>
        <source>Roster line %1: %2 field(s) where the header has %3.</source>
        <translation>Liste, Zeile %1: %2 Feld(er), wo die Kopfzeile %3 hat.</translation>
    </message>
    <message>
        <source>Roster line %1: no volumeId.</source>
        <translation>Liste, Zeile %1: keine volumeId.</translation>
    </message>
    <message>
        <source>Roster line %1: no profile.</source>
        <translation>Liste, Zeile %1: kein Profil.</translation>
    </message>
    <message>
        <source>Roster line %1: the logger %2 is in the roster already, on line %3.</source>
        <translation>Liste, Zeile %1: der Logger %2 steht schon in der Liste, in Zeile %3.</translation>
    </message>
    <message>
        <source>Roster line %1: no profile is named %2 or has that id.</source>
        <translation>Liste, Zeile %1: kein Profil heißt %2 oder hat diese ID.</translation>
    </message>
    <message>
        <source>Roster line %1: several profiles are named %2; give the id of one.</source>
        <translation>Liste, Zeile %1: mehrere Profile heißen %2; geben Sie die ID eines davon an.</translation>
    </message>
    <message>
        <source>Roster line %1: the profile %2 has errors.</source>
        <translation>Liste, Zeile %1: das Profil %2 enthält Fehler.</translation>
    </message>
    <message>
        <source>Roster line %1: the profile %2 could not be read: %3</source>
        <translation>Liste, Zeile %1: das Profil %2 ließ sich nicht lesen: %3</translation>
    </message>
    <message>
        <source>Roster line %1: the name holds a control character or is longer than 200 bytes.</source>
        <translation>Liste, Zeile %1: der Name enthält ein Steuerzeichen oder ist länger als 200 Bytes.</translation>
    </message>
    <message>
        <source>The configuration has errors: nothing was written.</source>
        <translation>Die Konfiguration enthält Fehler: Es wurde nichts geschrieben.</translation>
    </message>
</context>
<context>
    <name>HostOs</name>
    <message>
        <source>Reveal in Finder</source>
        <translation>Im Finder zeigen</translation>
    </message>
    <message>
        <source>Reveal in File Explorer</source>
        <translation>Im Explorer zeigen</translation>
    </message>
    <message>
        <source>Reveal in file manager</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>The Finder could not show %1. Open it yourself. (%2)</source>
        <translation>Der Finder konnte %1 nicht anzeigen. Öffnen Sie es bitte selbst. (%2)</translation>
    </message>
    <message>
        <source>File Explorer could not show %1. Open it yourself. (%2)</source>
        <translation>Der Explorer konnte %1 nicht anzeigen. Öffnen Sie es bitte selbst. (%2)</translation>
    </message>
    <message>
        <source>No file manager could show %1 — none seems to be installed. Open it yourself. (%2)</source>
        <translation>Kein Dateimanager konnte %1 anzeigen – offenbar ist keiner installiert. Öffnen Sie es bitte selbst. (%2)</translation>
    </message>
</context>
<context>
    <name>Model</name>
    <message>
        <source>Motion detection was turned off because scheduled power-on has priority (Schedule=ON).</source>
        <translation>Die Bewegungserkennung wurde abgeschaltet, weil das zeitgesteuerte Einschalten Vorrang hat (Schedule=ON).</translation>
    </message>
    <message>
        <source>Ignored line: %1</source>
        <translation>Zeile übergangen: %1</translation>
    </message>
    <message>
        <source>Unknown key: %1</source>
        <translation>Unbekannter Schlüssel: %1</translation>
    </message>
    <message>
        <source>Enable scheduled power-on to set wake time and duration.</source>
        <translation>Schalten Sie das zeitgesteuerte Einschalten ein, um Weckzeit und Dauer festzulegen.</translation>
    </message>
    <message>
        <source>Fusion content is not used for this format.</source>
        <translation>Der Fusion-Inhalt gilt bei diesem Format nicht.</translation>
    </message>
    <message>
        <source>Logging mode is ignored (continuous IMU recording).</source>
        <translation>Der Aufzeichnungsmodus entfällt (durchgehende IMU-Aufzeichnung).</translation>
    </message>
    <message>
        <source>Turn off scheduled power-on to use motion detection. Schedule has priority on Q-4800.</source>
        <translation>Schalten Sie das zeitgesteuerte Einschalten ab, um die Bewegungserkennung zu nutzen. Der Zeitplan hat auf dem Q-4800 Vorrang.</translation>
    </message>
    <message>
        <source>Invalid time zone.</source>
        <translation>Ungültige Zeitzone.</translation>
    </message>
    <message>
        <source>Invalid motion detection mode.</source>
        <translation>Ungültige Bewegungserkennung.</translation>
    </message>
    <message>
        <source>Invalid file format.</source>
        <translation>Ungültiges Dateiformat.</translation>
    </message>
    <message>
        <source>Invalid Fusion content.</source>
        <translation>Ungültiger Fusion-Inhalt.</translation>
    </message>
    <message>
        <source>Invalid logging mode.</source>
        <translation>Ungültiger Aufzeichnungsmodus.</translation>
    </message>
    <message>
        <source>Use OFF or 1–200 KM/MI.</source>
        <translation>OFF oder 1–200 KM/MI angeben.</translation>
    </message>
    <message>
        <source>Invalid one-track-per-day value.</source>
        <translation>Ungültiger Wert für „Ein Track pro Tag“.</translation>
    </message>
    <message>
        <source>Invalid schedule value.</source>
        <translation>Ungültiger Wert für den Zeitplan.</translation>
    </message>
    <message>
        <source>Wake time must be HH:MM (00:00–23:59).</source>
        <translation>Die Weckzeit muss HH:MM lauten (00:00–23:59).</translation>
    </message>
    <message>
        <source>Duration must be HH:MM (00:00–23:59).</source>
        <translation>Die Dauer muss HH:MM lauten (00:00–23:59).</translation>
    </message>
    <message>
        <source>Motion detection must be Off while scheduled power-on is On.</source>
        <translation>Die Bewegungserkennung muss aus sein, solange das zeitgesteuerte Einschalten an ist.</translation>
    </message>
    <message>
        <source>Time zone has no effect for this format.</source>
        <translation>Die Zeitzone wirkt sich bei diesem Format nicht aus.</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>stream did not contain valid UTF-8</source>
        <translation>der Datenstrom enthielt kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>kein Speicher mehr frei</translation>
    </message>
    <message>
        <source>failed to write whole buffer</source>
        <translation>der Puffer konnte nicht ganz geschrieben werden</translation>
    </message>
    <message>
        <source>the file is not a regular file</source>
        <translation>die Datei ist keine normale Datei</translation>
    </message>
</context>
<context>
    <name>ProgramInfo</name>
    <message>
        <source>Unknown option %1. Try &apos;kalvorne-config --help&apos;.</source>
        <translation>Unbekannte Option %1. Siehe ‚kalvorne-config --help‘.</translation>
    </message>
    <message>
        <source>Usage: kalvorne-config [--help | --version]

Opens the Kalvorne Q-4800 Config Toolkit window: edit the settings of a Q-4800 GNSS track logger,
keep them as profiles and write them to the device.

Options:
  --help, -h    This text.
  --version     The program&apos;s name and version.

In the window, F1 shows how to apply the settings; its About tells where the profiles are kept.
To write to many loggers from a terminal, see &apos;kalvorne-cli --help&apos;.

Exit status:
  0    the window was closed, or the text asked for was printed
  1    the window could not be opened
  2    the command line is not understood
</source>
        <translation>Aufruf: kalvorne-config [--help | --version]

Öffnet das Fenster des Kalvorne Q-4800 Config Toolkit: die Einstellungen eines GNSS-Trackloggers Q-4800
bearbeiten, als Profile aufbewahren und auf das Gerät schreiben.

Optionen:
  --help, -h    Dieser Text.
  --version     Name und Version des Programms.

Im Fenster zeigt F1, wie die Einstellungen übernommen werden; dort nennt „Über“ den Ordner der Profile.
Zum Schreiben auf viele Logger im Terminal siehe ‚kalvorne-cli --help‘.

Exit-Status:
  0    das Fenster wurde geschlossen oder der verlangte Text ausgegeben
  1    das Fenster konnte nicht geöffnet werden
  2    die Befehlszeile ist nicht verständlich
</translation>
    </message>
</context>
<context>
    <name>SharedTexts</name>
    <message>
        <source>Fix the highlighted fields before writing.</source>
        <translation>Korrigieren Sie vor dem Schreiben die markierten Felder.</translation>
    </message>
</context>
<context>
    <name>kc::ui::AboutDialog</name>
    <message>
        <source>About Kalvorne Q-4800 Config Toolkit</source>
        <translation>Über Kalvorne Q-4800 Config Toolkit</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Copyright © Kalvorne. All rights reserved.</source>
        <translation>Copyright © Kalvorne. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Show the journal of writes</source>
        <translation>Schreibprotokoll anzeigen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Your profiles are kept in %1</source>
        <translation>Ihre Profile liegen in %1</translation>
    </message>
    <message>
        <source>Your profiles are kept in the folder KalvorneConfig in your user&apos;s data folder; it shows here once a profile is saved.</source>
        <translation>Ihre Profile liegen im Ordner KalvorneConfig in Ihrem Benutzerdatenordner; sein Pfad erscheint hier, sobald ein Profil gespeichert ist.</translation>
    </message>
</context>
<context>
    <name>kc::ui::CompareDialog</name>
    <message>
        <source>Compare with logger</source>
        <translation>Mit Logger vergleichen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The logger holds the same settings as the form.</source>
        <translation>Der Logger hat dieselben Einstellungen wie das Formular.</translation>
    </message>
    <message>
        <source>The settings in which the CONFIG.TXT waiting on the logger differs from the form:</source>
        <translation>Die Einstellungen, in denen die auf dem Logger wartende CONFIG.TXT vom Formular abweicht:</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(leer)</translation>
    </message>
    <message>
        <source>%1: on the logger %2, in the form %3</source>
        <translation>%1: auf dem Logger %2, im Formular %3</translation>
    </message>
</context>
<context>
    <name>kc::ui::ConfigForm</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufzeichnung</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Zeitplan</translation>
    </message>
</context>
<context>
    <name>kc::ui::DeviceBar</name>
    <message>
        <source>Safe to unplug Q-4800 — then long-press power to apply the settings.</source>
        <translation>Der Q-4800 kann jetzt abgezogen werden – danach die Ein/Aus-Taste lange drücken, um die Einstellungen zu übernehmen.</translation>
    </message>
    <message>
        <source>CONFIG.TXT is waiting on Q-4800 — unplug and long-press power to apply</source>
        <translation>CONFIG.TXT liegt auf dem Q-4800 bereit – abziehen und die Ein/Aus-Taste lange drücken, um sie zu übernehmen</translation>
    </message>
    <message>
        <source>Q-4800 took the settings (INFO.TXT from %1)</source>
        <translation>Der Q-4800 hat die Einstellungen übernommen (INFO.TXT vom %1)</translation>
    </message>
    <message>
        <source>Q-4800 took the settings (INFO.TXT)</source>
        <translation>Der Q-4800 hat die Einstellungen übernommen (INFO.TXT)</translation>
    </message>
    <message>
        <source>Show INFO.TXT</source>
        <translation>INFO.TXT anzeigen</translation>
    </message>
    <message>
        <source>Ejecting…</source>
        <translation>Wird ausgeworfen…</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Auswerfen</translation>
    </message>
    <message>
        <source>Writing…</source>
        <translation>Wird geschrieben…</translation>
    </message>
    <message>
        <source>Write CONFIG.TXT to Q-4800</source>
        <translation>CONFIG.TXT auf Q-4800 schreiben</translation>
    </message>
    <message>
        <source>Name this logger…</source>
        <translation>Diesen Logger benennen…</translation>
    </message>
    <message>
        <source>Load from logger</source>
        <translation>Vom Logger laden</translation>
    </message>
    <message>
        <source>Compare with logger</source>
        <translation>Mit Logger vergleichen</translation>
    </message>
</context>
<context>
    <name>kc::ui::DeviceSession</name>
    <message>
        <source>Write configuration to device?</source>
        <translation>Konfiguration auf das Gerät schreiben?</translation>
    </message>
    <message>
        <source>This will write CONFIG.TXT to the root of Q-4800, replacing any existing CONFIG.TXT.</source>
        <translation>CONFIG.TXT wird in das Hauptverzeichnis des Q-4800 geschrieben; eine vorhandene CONFIG.TXT wird ersetzt.</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>kc::ui::DialogHost</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>kc::ui::FieldFrame</name>
    <message>
        <source>Help for %1</source>
        <translation>Hilfe zu %1</translation>
    </message>
</context>
<context>
    <name>kc::ui::FleetDialog</name>
    <message>
        <source>Write to several devices</source>
        <translation>Auf mehrere Geräte schreiben</translation>
    </message>
    <message>
        <source>Each Q-4800 you plug in gets this configuration: CONFIG.TXT is written, read back and the drive ejected. One device at a time: unplug each one once it is ejected, then plug in the next.</source>
        <translation>Jeder Q-4800, den Sie anschließen, erhält diese Konfiguration: CONFIG.TXT wird geschrieben, zur Kontrolle zurückgelesen und das Laufwerk ausgeworfen. Immer nur ein Gerät: Ziehen Sie jedes ab, sobald es ausgeworfen ist, und schließen Sie dann das nächste an.</translation>
    </message>
    <message>
        <source>Number of devices</source>
        <translation>Anzahl der Geräte</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Roster…</source>
        <translation>Liste…</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
</context>
<context>
    <name>kc::ui::FleetPanel</name>
    <message>
        <source>Done: %1 of %2 devices written.</source>
        <translation>Fertig: %1 von %2 Geräten beschrieben.</translation>
    </message>
    <message>
        <source>Stopped: %1 of %2 devices written.</source>
        <translation>Angehalten: %1 von %2 Geräten beschrieben.</translation>
    </message>
    <message>
        <source>Stopped after a failure: %1 of %2 devices written.</source>
        <translation>Nach einem Fehler angehalten: %1 von %2 Geräten beschrieben.</translation>
    </message>
    <message>
        <source>Writing to several devices: %1 of %2 done</source>
        <translation>Schreiben auf mehrere Geräte: %1 von %2 fertig</translation>
    </message>
    <message>
        <source>Stopping after this device…</source>
        <translation>Wird nach diesem Gerät angehalten…</translation>
    </message>
    <message>
        <source>Writing to %1, reading it back and ejecting it…</source>
        <translation>Schreiben auf %1, zurücklesen und auswerfen…</translation>
    </message>
    <message>
        <source>Plug in the next Q-4800.</source>
        <translation>Schließen Sie den nächsten Q-4800 an.</translation>
    </message>
    <message>
        <source>Unplug the Q-4800, then plug in the next.</source>
        <translation>Ziehen Sie den Q-4800 ab und schließen Sie dann den nächsten an.</translation>
    </message>
    <message>
        <source>Last device (%1): %2</source>
        <translation>Letztes Gerät (%1): %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>kc::ui::HowToApplyDialog</name>
    <message>
        <source>How to apply</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Plug in Q-4800 so it mounts as a drive with volume label Q-4800.</source>
        <translation>Schließen Sie den Q-4800 an; er erscheint als Laufwerk mit der Bezeichnung Q-4800.</translation>
    </message>
    <message>
        <source>Edit settings and click Write CONFIG.TXT to Q-4800.</source>
        <translation>Passen Sie die Einstellungen an und klicken Sie auf „CONFIG.TXT auf Q-4800 schreiben“.</translation>
    </message>
    <message>
        <source>Unplug USB (required).</source>
        <translation>USB-Kabel abziehen (unbedingt).</translation>
    </message>
    <message>
        <source>Long-press power. Blue LED ×3 = success; red = rejected.</source>
        <translation>Ein/Aus-Taste lange drücken. Blaue LED 3× = übernommen; rot = abgelehnt.</translation>
    </message>
</context>
<context>
    <name>kc::ui::InfoTextDialog</name>
    <message>
        <source>INFO.TXT on Q-4800</source>
        <translation>INFO.TXT auf dem Q-4800</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>kc::ui::JournalDialog</name>
    <message>
        <source>Journal of writes</source>
        <translation>Schreibprotokoll</translation>
    </message>
    <message>
        <source>The last writes, from this window and from kalvorne-cli:</source>
        <translation>Die letzten Schreibvorgänge, aus diesem Fenster und aus kalvorne-cli:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>No writes yet.</source>
        <translation>Noch keine Schreibvorgänge.</translation>
    </message>
    <message>
        <source>%1 line(s) of the journal hold no entry.</source>
        <translation>%1 Zeile(n) des Protokolls enthalten keinen Eintrag.</translation>
    </message>
</context>
<context>
    <name>kc::ui::LoggerController</name>
    <message>
        <source>No CONFIG.TXT is waiting on the logger: the device took it, or none was written.</source>
        <translation>Auf dem Logger wartet keine CONFIG.TXT: das Gerät hat sie übernommen, oder keine wurde geschrieben.</translation>
    </message>
</context>
<context>
    <name>kc::ui::LoggerNameDialog</name>
    <message>
        <source>Name this logger</source>
        <translation>Diesen Logger benennen</translation>
    </message>
    <message>
        <source>A name for the logger %1 (its drive&apos;s volume serial number or UUID), shown by this window and kalvorne-cli:</source>
        <translation>Ein Name für den Logger %1 (Seriennummer oder UUID seines Laufwerks), den dieses Fenster und kalvorne-cli zeigen:</translation>
    </message>
    <message>
        <source>Remove name</source>
        <translation>Namen entfernen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>kc::ui::LoggersDialog</name>
    <message>
        <source>written</source>
        <translation>geschrieben</translation>
    </message>
    <message>
        <source>not written</source>
        <translation>nicht geschrieben</translation>
    </message>
    <message>
        <source>read back</source>
        <translation>zurückgelesen</translation>
    </message>
    <message>
        <source>read back wrong</source>
        <translation>fehlerhaft zurückgelesen</translation>
    </message>
    <message>
        <source>ejected</source>
        <translation>ausgeworfen</translation>
    </message>
    <message>
        <source>not ejected</source>
        <translation>nicht ausgeworfen</translation>
    </message>
    <message>
        <source>Loggers</source>
        <translation>Logger</translation>
    </message>
    <message>
        <source>The loggers this computer has written, last written first:</source>
        <translation>Die Logger, die dieser Computer beschrieben hat, zuletzt beschriebene zuerst:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <source>%1 write(s)</source>
        <translation>%1 Schreibvorgang/-vorgänge</translation>
    </message>
    <message>
        <source>plugged in: waiting (CONFIG.TXT not yet taken)</source>
        <translation>angeschlossen: wartend (CONFIG.TXT noch nicht übernommen)</translation>
    </message>
    <message>
        <source>plugged in: took the settings (INFO.TXT %1)</source>
        <translation>angeschlossen: Einstellungen übernommen (INFO.TXT %1)</translation>
    </message>
    <message>
        <source>plugged in: took the settings</source>
        <translation>angeschlossen: Einstellungen übernommen</translation>
    </message>
    <message>
        <source>plugged in</source>
        <translation>angeschlossen</translation>
    </message>
    <message>
        <source>No logger has been written yet.</source>
        <translation>Noch kein Logger wurde beschrieben.</translation>
    </message>
    <message>
        <source>%1 line(s) of the journal hold no entry.</source>
        <translation>%1 Zeile(n) des Protokolls enthalten keinen Eintrag.</translation>
    </message>
</context>
<context>
    <name>kc::ui::MainController</name>
    <message>
        <source>Choose a roster</source>
        <translation>Liste wählen</translation>
    </message>
    <message>
        <source>Rosters (name,volumeId,profile)</source>
        <translation>Listen (name,volumeId,profile)</translation>
    </message>
</context>
<context>
    <name>kc::ui::MainWindow</name>
    <message>
        <source>Kalvorne Q-4800 Config Toolkit</source>
        <translation>Kalvorne Q-4800 Config Toolkit</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>unsaved changes</source>
        <translation>ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>The built-in profile cannot be changed; use Save As… instead.</source>
        <translation>Das vorgegebene Profil lässt sich nicht ändern; verwenden Sie stattdessen „Speichern unter…“.</translation>
    </message>
    <message>
        <source>The built-in profile cannot be deleted.</source>
        <translation>Das vorgegebene Profil lässt sich nicht löschen.</translation>
    </message>
    <message>
        <source>The settings cannot be changed while writing to several devices.</source>
        <translation>Während auf mehrere Geräte geschrieben wird, lassen sich die Einstellungen nicht ändern.</translation>
    </message>
</context>
<context>
    <name>kc::ui::ProfileList</name>
    <message>
        <source>Built-in</source>
        <translation>Vorgegeben</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>kc::ui::ProfileSidebar</name>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Load…</source>
        <translation>Laden…</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>Speichern unter…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>kc::ui::ProfileWorkflows</name>
    <message>
        <source>Imported</source>
        <translation>Importiert</translation>
    </message>
    <message>
        <source>You have unsaved changes. Save, discard, or cancel?</source>
        <translation>Es gibt ungespeicherte Änderungen. Speichern, verwerfen oder abbrechen?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>… and %1 more</source>
        <translation>… und %1 weitere</translation>
    </message>
    <message>
        <source>Load configuration file</source>
        <translation>Konfigurationsdatei laden</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>A profile named “%1” already exists. Replace it?</source>
        <translation>Ein Profil namens „%1“ gibt es bereits. Ersetzen?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Delete profile “%1”? This cannot be undone.</source>
        <translation>Profil „%1“ löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>No CONFIG.TXT is waiting on the logger: the device took it, or none was written.</source>
        <translation>Auf dem Logger wartet keine CONFIG.TXT: das Gerät hat sie übernommen, oder keine wurde geschrieben.</translation>
    </message>
</context>
<context>
    <name>kc::ui::SaveAsDialog</name>
    <message>
        <source>Save As…</source>
        <translation>Speichern unter…</translation>
    </message>
    <message>
        <source>Profile display name</source>
        <translation>Anzeigename des Profils</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>My profile</source>
        <translation>Mein Profil</translation>
    </message>
</context>
<context>
    <name>kc::ui::SpeedMaskControl</name>
    <message>
        <source>Speed mask mode</source>
        <translation>Geschwindigkeitsschwelle: Modus</translation>
    </message>
    <message>
        <source>Off (OFF)</source>
        <translation>Aus (OFF)</translation>
    </message>
    <message>
        <source>On — set threshold</source>
        <translation>Ein – Schwelle festlegen</translation>
    </message>
    <message>
        <source>Speed mask value</source>
        <translation>Geschwindigkeitsschwelle: Wert</translation>
    </message>
    <message>
        <source>Speed mask unit</source>
        <translation>Geschwindigkeitsschwelle: Einheit</translation>
    </message>
</context>
<context>
    <name>kc::ui::TopBar</name>
    <message>
        <source>Kalvorne Q-4800 Config Toolkit</source>
        <translation>Kalvorne Q-4800 Config Toolkit</translation>
    </message>
    <message>
        <source>How to apply</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Loggers</source>
        <translation>Logger</translation>
    </message>
    <message>
        <source>Write to several devices…</source>
        <translation>Auf mehrere Geräte schreiben…</translation>
    </message>
</context>
<context>
    <name>kc::ui::WriteSuccessDialog</name>
    <message>
        <source>Configuration written to %1</source>
        <translation>Konfiguration auf %1 geschrieben</translation>
    </message>
    <message>
        <source>Configuration written</source>
        <translation>Konfiguration geschrieben</translation>
    </message>
    <message>
        <source>Next steps (required order):</source>
        <translation>Nächste Schritte (in dieser Reihenfolge):</translation>
    </message>
    <message>
        <source>Unplug USB — do not power on while the drive is still connected to the computer.</source>
        <translation>USB-Kabel abziehen – das Gerät nicht einschalten, solange das Laufwerk noch mit dem Computer verbunden ist.</translation>
    </message>
    <message>
        <source>Long-press the power button on the device.</source>
        <translation>Die Ein/Aus-Taste am Gerät lange drücken.</translation>
    </message>
    <message>
        <source>Blue LED blinks 3× = success; red = rejected.</source>
        <translation>Blaue LED blinkt 3× = übernommen; rot = abgelehnt.</translation>
    </message>
    <message>
        <source>On success the device deletes CONFIG.TXT and creates INFO.TXT.</source>
        <translation>Bei Erfolg löscht das Gerät CONFIG.TXT und legt INFO.TXT an.</translation>
    </message>
    <message>
        <source>Eject Q-4800</source>
        <translation>Q-4800 auswerfen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
</TS>
