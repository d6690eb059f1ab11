<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Cli</name>
    <message>
        <source>Unknown command %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes no value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--count needs a whole number from 1 to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--last needs a whole number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown option %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not go with %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>check needs one FILE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes no %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>write needs either --profile NAME-OR-ID or --file FILE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 error(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no errors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CONFIG.TXT is waiting for the device: unplug it and long-press the power button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device took the settings: INFO.TXT is on the drive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No INFO.TXT on the drive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 line(s) of the journal hold no entry and were skipped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Several profiles are named %1; give the id of one: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No profile is named %1 or has that id. &apos;kalvorne-cli profiles&apos; lists them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The configuration has errors: nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drive %1 of %2 (%3): write %4, verification %5, eject %6.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (drive %2 of %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unplug the drive at %1 to go on with drive %2 of %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done: %1 of %2 drive(s) written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped: %1 of %2 drive(s) written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped after a failure: %1 of %2 drive(s) written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No command given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation type="unfinished"></translation>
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
                           so do SIGTERM and SIGHUP.
  journal [--last N]       Print the journal of writes (all entries, or the last N), one line
                           each, in local time, with the drive&apos;s volume serial number or UUID.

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
  0    success (for check: the file has no error)
  1    a file, profile, write, verification, eject or the journal failed
  2    the command line is not understood
  3    the configuration has errors: nothing was written
  4    no Q-4800 drive, or several (status; write without --wait)
  129  stopped by SIGHUP (the terminal went away) between two drives
  130  stopped with Ctrl+C between two drives
  143  stopped by SIGTERM between two drives
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --json                   One JSON object per line on standard output, errors included.
  --help, -h               This text.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  2    the command line is not understood
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kalvorne-cli profiles [--json]

List the stored profiles (id, name, last update).
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the profiles could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kalvorne-cli check FILE [--json]

Read a CONFIG.TXT and list its warnings and validation issues.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file has no error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  3    the configuration has errors
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kalvorne-cli status [--info] [--json]

Tell the state of the Q-4800 drive once: none, several, connected, waiting
(CONFIG.TXT not yet taken by the device) or taken (the device took the settings
and left INFO.TXT).
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --info                   Also print INFO.TXT.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one Q-4800 drive, its state told</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the drive could not be looked at</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  4    no Q-4800 drive, or several
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kalvorne-cli write (--profile NAME-OR-ID | --file FILE) [--eject] [--wait] [--count N]
                   [--json]

Validate the configuration, refuse it when it has errors, then write CONFIG.TXT to
the single Q-4800 drive, read it back, and eject the drive with --eject. Every
write adds one line to the journal of writes.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --profile NAME-OR-ID     The stored profile with that id or name.
  --file FILE              The configuration in FILE.
  --eject                  Eject the drive once written and read back.
  --wait                   Wait for the drive to appear.
  --count N                Write N drives one after another (and wait for each): after
                           each drive, the next is taken only once the previous one is
                           gone. Two drives at once are never written. Ctrl+C, SIGTERM
                           and SIGHUP stop between two drives, never during one.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>every drive written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a file, profile, write, verification, eject or the journal failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  3    the configuration has errors: nothing was written
  4    no Q-4800 drive, or several (without --wait)
  129  stopped by SIGHUP (the terminal went away) between two drives
  130  stopped with Ctrl+C between two drives
  143  stopped by SIGTERM between two drives
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kalvorne-cli journal [--last N] [--json]

Print the journal of writes.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  --last N                 Only the last N entries.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the journal could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: %1
Options:
%2
Exit statuses:
%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &apos;kalvorne-cli --help&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Q-4800 drive found. Plug in the device via USB; its volume label must be Q-4800.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FieldDictionary</name>
    <message>
        <source>Time zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time zone for track timestamps. Applies to FUSION and CSV only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UTC offsets from -12:00 to +14:00 (including half/quarter hours). Ignored for GPX and NMEA.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensitivity for motion-aware recording behavior.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off disables motion detection. L/M/H set low/medium/high sensitivity. Cannot be used together with scheduled power-on (Schedule=ON has priority on Q-4800). Exact power-saving behavior depends on firmware.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off (OFF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low (L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium (M)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High (H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File format used when the device saves tracks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FUSION is Kalvorne fusion track and works with Fusion content. CSV suits spreadsheets. GPX is for interchange. NMEA stores raw sentences.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FUSION — Kalvorne fusion track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV — spreadsheet text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPX — interchange track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NMEA — raw sentences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fusion content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What to record in FUSION format: GNSS, IMU, or both.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IMU-only is continuous and ignores Logging mode. Not used when Format is not FUSION.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNSS — positioning only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNSS+IMU — positioning and inertial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IMU — IMU only (GNSS off)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When to write a point: by rate, distance, or time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use 1Hz for dense tracks. Distance modes thin points by travel. Long intervals (&gt;=1 min) reduce file size for patrols.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore movement below this speed (or Off).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF disables the speed gate. Otherwise set 1–200 with unit KM or MI (per device docs). Useful for vehicles to skip parking noise.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One track per day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One file per day vs a new file each power-on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF creates a new file each power-on. ON merges the same day into one track/file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off — new file each power-on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On — one file per day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduled power-on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wake and run automatically on a daily schedule.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When On, set wake time and duration below. Useful for unattended daily patrols. Enabling Schedule turns off motion detection (hardware priority).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On (ON)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wake time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time of day to wake the device (24-hour).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valid range 00:00–23:59. Default 08:00. Values like 1:69 or 24:00 are rejected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How long to keep working after wake.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valid range 00:00–23:59. Vendor default is 01:00. Used only when scheduled power-on is On.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time zone and motion-related behavior.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What to save and how often to log points.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unattended wake-and-run schedule.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By update rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By distance (metric)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By distance (imperial)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short time interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Long time interval</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HandOff</name>
    <message>
        <source>Q-4800 connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for Q-4800… Plug in the device via USB. The volume label must be Q-4800.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple drives are labeled Q-4800. Unplug the extras so only one remains, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Q-4800 not found. Plug in the device and wait until a drive named Q-4800 appears.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CONFIG.TXT on the drive does not hold the configuration that was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drive was gone before CONFIG.TXT could be read back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal could not record this write: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Model</name>
    <message>
        <source>Motion detection was turned off because scheduled power-on has priority (Schedule=ON).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored line: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown key: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable scheduled power-on to set wake time and duration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fusion content is not used for this format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging mode is ignored (continuous IMU recording).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off scheduled power-on to use motion detection. Schedule has priority on Q-4800.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid time zone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid motion detection mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Fusion content.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid logging mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use OFF or 1–200 KM/MI.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid one-track-per-day value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid schedule value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wake time must be HH:MM (00:00–23:59).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration must be HH:MM (00:00–23:59).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion detection must be Off while scheduled power-on is On.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time zone has no effect for this format.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextCatalog</name>
    <message>
        <source>Kalvorne Q-4800 Config Toolkit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How to apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile display name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have unsaved changes. Save, discard, or cancel?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fix the highlighted fields before writing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>… and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write CONFIG.TXT to Q-4800</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write configuration to device?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will write CONFIG.TXT to the root of Q-4800, replacing any existing CONFIG.TXT.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next steps (required order):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reveal in Finder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reveal in File Explorer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reveal in file manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plug in Q-4800 so it mounts as a drive with volume label Q-4800.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit settings and click Write CONFIG.TXT to Q-4800.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unplug USB (required).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Long-press power. Blue LED ×3 = success; red = rejected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unplug USB — do not power on while the drive is still connected to the computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Long-press the power button on the device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue LED blinks 3× = success; red = rejected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On success the device deletes CONFIG.TXT and creates INFO.TXT.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load configuration file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete profile “%1”? This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>My profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed mask mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off (OFF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On — set threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed mask value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed mask unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ejecting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eject Q-4800</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Safe to unplug Q-4800 — then long-press power to apply the settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CONFIG.TXT is waiting on Q-4800 — unplug and long-press power to apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Q-4800 took the settings (INFO.TXT from %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Q-4800 took the settings (INFO.TXT)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show INFO.TXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INFO.TXT on Q-4800</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unsaved changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write to several devices…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write to several devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each Q-4800 you plug in gets this configuration: CONFIG.TXT is written, read back and the drive ejected. One device at a time: unplug each one once it is ejected, then plug in the next.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing to several devices: %1 of %2 done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plug in the next Q-4800.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing to %1, reading it back and ejecting it…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unplug the Q-4800, then plug in the next.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last device (%1): %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping after this device…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done: %1 of %2 devices written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped: %1 of %2 devices written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped after a failure: %1 of %2 devices written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings cannot be changed while writing to several devices.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read back wrong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not read back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ejected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not ejected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Journal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Journal of writes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last writes, from this window and from kalvorne-cli:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No writes yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 line(s) of the journal hold no entry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A profile named “%1” already exists. Replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The built-in profile cannot be changed; use Save As… instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The built-in profile cannot be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fix the highlighted fields first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wait until the device is written or ejected.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
