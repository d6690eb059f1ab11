<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ActionAvailability</name>
    <message>
        <source>Wait until the device is written or ejected.</source>
        <translation>Attendez que l’appareil soit écrit ou éjecté.</translation>
    </message>
    <message>
        <source>The settings cannot be changed while writing to several devices.</source>
        <translation>Les paramètres ne peuvent pas être modifiés pendant l’écriture sur plusieurs appareils.</translation>
    </message>
    <message>
        <source>Stop writing to several devices first.</source>
        <translation>Arrêtez d’abord l’écriture sur plusieurs appareils.</translation>
    </message>
    <message>
        <source>Fix the highlighted fields first.</source>
        <translation>Corrigez d’abord les champs signalés.</translation>
    </message>
</context>
<context>
    <name>Bridge</name>
    <message>
        <source>Command %1 not found</source>
        <translation>Commande %1 introuvable</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Unknown command %1.</source>
        <translation>Commande inconnue&#xa0;: %1.</translation>
    </message>
    <message>
        <source>%1 needs a value.</source>
        <translation>%1 demande une valeur.</translation>
    </message>
    <message>
        <source>%1 takes no value.</source>
        <translation>%1 ne prend pas de valeur.</translation>
    </message>
    <message>
        <source>--count needs a whole number from 1 to %1.</source>
        <translation>--count demande un nombre entier de 1 à %1.</translation>
    </message>
    <message>
        <source>--last needs a whole number.</source>
        <translation>--last demande un nombre entier.</translation>
    </message>
    <message>
        <source>Unknown option %1.</source>
        <translation>Option inconnue&#xa0;: %1.</translation>
    </message>
    <message>
        <source>%1 does not go with %2.</source>
        <translation>%1 ne va pas avec %2.</translation>
    </message>
    <message>
        <source>check needs one FILE.</source>
        <translation>check demande un FICHIER.</translation>
    </message>
    <message>
        <source>%1 takes no %2.</source>
        <translation>%1 ne prend pas %2.</translation>
    </message>
    <message>
        <source>write needs either --profile NAME-OR-ID or --file FILE.</source>
        <translation>write demande soit --profile NOM-OU-ID, soit --file FICHIER.</translation>
    </message>
    <message>
        <source>error</source>
        <translation>erreur</translation>
    </message>
    <message>
        <source>info</source>
        <translation>info</translation>
    </message>
    <message>
        <source>%1: %2 error(s).</source>
        <translation>%1&#xa0;: %2 erreur(s).</translation>
    </message>
    <message>
        <source>%1: no errors.</source>
        <translation>%1&#xa0;: aucune erreur.</translation>
    </message>
    <message>
        <source>CONFIG.TXT is waiting for the device: unplug it and long-press the power button.</source>
        <translation>CONFIG.TXT attend l’appareil&#xa0;: débranchez-le et appuyez longuement sur la touche marche.</translation>
    </message>
    <message>
        <source>The device took the settings: INFO.TXT is on the drive.</source>
        <translation>L’appareil a appliqué les paramètres&#xa0;: INFO.TXT est sur le lecteur.</translation>
    </message>
    <message>
        <source>No INFO.TXT on the drive.</source>
        <translation>Pas d’INFO.TXT sur le lecteur.</translation>
    </message>
    <message>
        <source>%1 line(s) of the journal hold no entry and were skipped.</source>
        <translation>%1 ligne(s) du journal ne contiennent aucune entrée et ont été ignorées.</translation>
    </message>
    <message>
        <source>Several profiles are named %1; give the id of one: %2.</source>
        <translation>Plusieurs profils s’appellent %1&#x202f;; indiquez l’identifiant de l’un d’eux&#xa0;: %2.</translation>
    </message>
    <message>
        <source>No profile is named %1 or has that id. &apos;kalvorne-cli profiles&apos; lists them.</source>
        <translation>Aucun profil ne s’appelle %1 ni n’a cet identifiant. «&#xa0;kalvorne-cli profiles&#xa0;» les liste.</translation>
    </message>
    <message>
        <source>Drive %1 of %2 (%3): write %4, verification %5, eject %6.</source>
        <translation>Lecteur %1 sur %2 (%3)&#xa0;: écriture %4, vérification %5, éjection %6.</translation>
    </message>
    <message>
        <source>%1 (drive %2 of %3)</source>
        <translation>%1 (lecteur %2 sur %3)</translation>
    </message>
    <message>
        <source>Unplug the drive at %1 to go on with drive %2 of %3.</source>
        <translation>Débranchez le lecteur %1 pour passer au lecteur %2 sur %3.</translation>
    </message>
    <message>
        <source>Done: %1 of %2 drive(s) written.</source>
        <translation>Terminé&#xa0;: %1 lecteur(s) sur %2 écrit(s).</translation>
    </message>
    <message>
        <source>Stopped: %1 of %2 drive(s) written.</source>
        <translation>Arrêté&#xa0;: %1 lecteur(s) sur %2 écrit(s).</translation>
    </message>
    <message>
        <source>Stopped after a failure: %1 of %2 drive(s) written.</source>
        <translation>Arrêté après un échec&#xa0;: %1 lecteur(s) sur %2 écrit(s).</translation>
    </message>
    <message>
        <source>No command given.</source>
        <translation>Aucune commande indiquée.</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>avertissement&#xa0;: %1</translation>
    </message>
    <message>
        <source>  --json                   One JSON object per line on standard output, errors included.
  --help, -h               This text.
</source>
        <translation>  --json                   Un objet JSON par ligne sur la sortie standard, erreurs comprises.
  --help, -h               Ce texte.
</translation>
    </message>
    <message>
        <source>  2    the command line is not understood
</source>
        <translation>  2    ligne de commande incomprise
</translation>
    </message>
    <message>
        <source>kalvorne-cli profiles [--json]

List the profiles (id, name, last update): the built-in Default first, then the stored ones.
</source>
        <translation>kalvorne-cli profiles [--json]

Lister les profils (identifiant, nom, dernière modification)&#xa0;: d’abord le profil intégré Default, puis les profils enregistrés.
</translation>
    </message>
    <message>
        <source>success</source>
        <translation>réussite</translation>
    </message>
    <message>
        <source>the profiles could not be read</source>
        <translation>les profils n’ont pas pu être lus</translation>
    </message>
    <message>
        <source>kalvorne-cli check FILE [--json]

Read a CONFIG.TXT and list its warnings and validation issues.
</source>
        <translation>kalvorne-cli check FICHIER [--json]

Lire un CONFIG.TXT et lister ses avertissements et les problèmes de validation.
</translation>
    </message>
    <message>
        <source>the file has no error</source>
        <translation>le fichier ne comporte aucune erreur</translation>
    </message>
    <message>
        <source>the file could not be read</source>
        <translation>le fichier n’a pas pu être lu</translation>
    </message>
    <message>
        <source>  3    the configuration has errors or sets no setting
</source>
        <translation>  3    la configuration comporte des erreurs ou ne règle aucun paramètre
</translation>
    </message>
    <message>
        <source>kalvorne-cli status [--info] [--json]

Tell the state of the Q-4800 drive once: none, several, connected, waiting
(CONFIG.TXT not yet taken by the device) or taken (the device took the settings
and left INFO.TXT).
</source>
        <translation>kalvorne-cli status [--info] [--json]

Indiquer une fois l’état du lecteur Q-4800&#xa0;: aucun, plusieurs, connecté, en attente
(CONFIG.TXT pas encore pris par l’appareil) ou appliqué (l’appareil a appliqué les
paramètres et laissé INFO.TXT).
</translation>
    </message>
    <message>
        <source>  --info                   Also print INFO.TXT.
</source>
        <translation>  --info                   Afficher aussi INFO.TXT.
</translation>
    </message>
    <message>
        <source>one Q-4800 drive, its state told</source>
        <translation>un lecteur Q-4800, son état indiqué</translation>
    </message>
    <message>
        <source>the drive could not be looked at</source>
        <translation>le lecteur n’a pas pu être examiné</translation>
    </message>
    <message>
        <source>  4    no Q-4800 drive, or several
</source>
        <translation>  4    aucun lecteur Q-4800, ou plusieurs
</translation>
    </message>
    <message>
        <source>kalvorne-cli write (--profile NAME-OR-ID | --file FILE) [--eject] [--wait] [--count N]
                   [--json]

Validate the configuration, refuse it when it has errors, then write CONFIG.TXT to
the single Q-4800 drive, read it back, and eject the drive with --eject. Every
write adds one line to the journal of writes.
</source>
        <translation>kalvorne-cli write (--profile NOM-OU-ID | --file FICHIER) [--eject] [--wait] [--count N]
                   [--json]

Valider la configuration, la refuser si elle comporte des erreurs, puis écrire
CONFIG.TXT sur l’unique lecteur Q-4800, le relire et éjecter le lecteur avec --eject.
Chaque écriture ajoute une ligne au journal des écritures.
</translation>
    </message>
    <message>
        <source>every drive written</source>
        <translation>tous les lecteurs écrits</translation>
    </message>
    <message>
        <source>a file, profile, write, verification, eject or the journal failed</source>
        <translation>échec d’un fichier, d’un profil, de l’écriture, de la vérification, de l’éjection ou du journal</translation>
    </message>
    <message>
        <source>kalvorne-cli journal [--last N] [--json]

Print the journal of writes.
</source>
        <translation>kalvorne-cli journal [--last N] [--json]

Afficher le journal des écritures.
</translation>
    </message>
    <message>
        <source>  --last N                 Only the last N entries.
</source>
        <translation>  --last N                 Seulement les N dernières entrées.
</translation>
    </message>
    <message>
        <source>the journal could not be read</source>
        <translation>le journal n’a pas pu être lu</translation>
    </message>
    <message>
        <source>Usage: %1
Options:
%2
Exit statuses:
%3</source>
        <translation>Utilisation&#xa0;: %1
Options&#xa0;:
%2
Codes de sortie&#xa0;:
%3</translation>
    </message>
    <message>
        <source>Try &apos;kalvorne-cli --help&apos;.</source>
        <translation>Essayez «&#xa0;kalvorne-cli --help&#xa0;».</translation>
    </message>
    <message>
        <source>No Q-4800 drive found. Plug in the device via USB; its volume label must be Q-4800.</source>
        <translation>Aucun lecteur Q-4800 trouvé. Branchez l’appareil en USB&#x202f;; le nom du lecteur doit être Q-4800.</translation>
    </message>
    <message>
        <source>%1 sets none of the Q-4800&apos;s settings: it is empty or no CONFIG.TXT.</source>
        <translation>%1 ne règle aucun paramètre du Q-4800&#xa0;: le fichier est vide ou n’est pas un CONFIG.TXT.</translation>
    </message>
    <message>
        <source>%1 sets none of the Q-4800&apos;s settings: it is empty or no CONFIG.TXT. Nothing was written.</source>
        <translation>%1 ne règle aucun paramètre du Q-4800&#xa0;: le fichier est vide ou n’est pas un CONFIG.TXT. Rien n’a été écrit.</translation>
    </message>
    <message>
        <source>name needs one NAME, or --clear.</source>
        <translation>name demande un NAME (le nom), ou --clear.</translation>
    </message>
    <message>
        <source>diff needs either --profile NAME-OR-ID or --file FILE.</source>
        <translation>diff demande soit --profile NOM-OU-ID, soit --file FICHIER.</translation>
    </message>
    <message>
        <source>kalvorne-cli name (NAME | --clear) [--json]

Name the logger plugged in, known by its drive&apos;s volume serial number or
UUID. The device bar, fleet runs, the journal and status use the name. Names are
kept in KalvorneConfig/loggers.json beside the profiles.
</source>
        <translation>kalvorne-cli name (NAME | --clear) [--json]

Nommer l’enregistreur branché, reconnu au numéro de série ou à l’UUID du volume
de son lecteur. La barre de l’appareil, les séries, le journal et status
affichent ce nom. Les noms sont gardés dans KalvorneConfig/loggers.json, à côté
des profils.
</translation>
    </message>
    <message>
        <source>  --clear                  Take the logger&apos;s name away.
</source>
        <translation>  --clear                  Retirer le nom de l’enregistreur.
</translation>
    </message>
    <message>
        <source>the logger named</source>
        <translation>l’enregistreur est nommé</translation>
    </message>
    <message>
        <source>the drive tells no identity, or the name could not be kept</source>
        <translation>le lecteur ne donne pas d’identité, ou le nom n’a pas pu être gardé</translation>
    </message>
    <message>
        <source>kalvorne-cli loggers [--csv] [--json]

List the loggers of the journal of writes, one line each: name, volume serial
number or UUID, last write (local time), profile, outcome, number of writes, and
for the one plugged in its state: waiting (CONFIG.TXT not yet taken) or took the
settings (INFO.TXT&apos;s time).
</source>
        <translation>kalvorne-cli loggers [--csv] [--json]

Lister les enregistreurs du journal des écritures, une ligne chacun&#xa0;: nom,
numéro de série ou UUID, dernière écriture (heure locale), profil, résultat,
nombre d’écritures et, pour celui qui est branché, son état&#xa0;: en attente
(CONFIG.TXT pas encore pris) ou réglages pris (heure d’INFO.TXT).
</translation>
    </message>
    <message>
        <source>  --csv                    A roster of the loggers to start from, for write --roster:
                           name,volumeId,profile.
</source>
        <translation>  --csv                    Une liste de départ des enregistreurs, pour write --roster&#xa0;:
                           name,volumeId,profile.
</translation>
    </message>
    <message>
        <source>kalvorne-cli read [--out FILE] [--json]

Print the CONFIG.TXT waiting on the logger plugged in, with its warnings on
standard error; without one, say so and what INFO.TXT says.
</source>
        <translation>kalvorne-cli read [--out FICHIER] [--json]

Afficher le CONFIG.TXT en attente sur l’enregistreur branché, ses avertissements
sur la sortie d’erreur&#x202f;; sans lui, le dire et dire ce que dit INFO.TXT.
</translation>
    </message>
    <message>
        <source>  --out FILE               Save CONFIG.TXT to FILE, byte for byte.
</source>
        <translation>  --out FICHIER            Enregistrer CONFIG.TXT dans FICHIER, octet pour octet.
</translation>
    </message>
    <message>
        <source>CONFIG.TXT printed or saved</source>
        <translation>CONFIG.TXT affiché ou enregistré</translation>
    </message>
    <message>
        <source>the drive or FILE could not be read or written</source>
        <translation>le lecteur ou FICHIER n’a pas pu être lu ou écrit</translation>
    </message>
    <message>
        <source>  4    no Q-4800 drive, or several
  5    no CONFIG.TXT waits on the drive: the device took it, or none was written
</source>
        <translation>  4    aucun lecteur Q-4800, ou plusieurs
  5    aucun CONFIG.TXT n’attend sur le lecteur&#xa0;: l’appareil l’a pris, ou aucun n’a été écrit
</translation>
    </message>
    <message>
        <source>kalvorne-cli diff (--profile NAME-OR-ID | --file FILE) [--json]

List the settings in which the CONFIG.TXT waiting on the logger plugged in
differs from the configuration, one line each: key, on the logger, in the
profile.
</source>
        <translation>kalvorne-cli diff (--profile NOM-OU-ID | --file FICHIER) [--json]

Lister les réglages où le CONFIG.TXT en attente sur l’enregistreur branché
diffère de la configuration, une ligne chacun&#xa0;: clé, sur l’enregistreur, dans le
profil.
</translation>
    </message>
    <message>
        <source>  --profile NAME-OR-ID     The stored profile with that id or name.
  --file FILE              The configuration in FILE.
</source>
        <translation>  --profile NOM-OU-ID      Le profil enregistré de cet identifiant ou de ce nom.
  --file FICHIER           La configuration de FICHIER.
</translation>
    </message>
    <message>
        <source>the same settings</source>
        <translation>les mêmes réglages</translation>
    </message>
    <message>
        <source>the settings differ</source>
        <translation>les réglages diffèrent</translation>
    </message>
    <message>
        <source>  4    no Q-4800 drive, or several
  5    no CONFIG.TXT waits on the drive: the device took it, or none was written
  6    the profile, the file or the drive could not be read
</source>
        <translation>  4    aucun lecteur Q-4800, ou plusieurs
  5    aucun CONFIG.TXT n’attend sur le lecteur&#xa0;: l’appareil l’a pris, ou aucun n’a été écrit
  6    le profil, le fichier ou le lecteur n’a pas pu être lu
</translation>
    </message>
    <message>
        <source>The logger %1 is named %2.</source>
        <translation>L’enregistreur %1 s’appelle %2.</translation>
    </message>
    <message>
        <source>The logger %1 has no name now.</source>
        <translation>L’enregistreur %1 n’a plus de nom.</translation>
    </message>
    <message>
        <source>plugged in: waiting (CONFIG.TXT not yet taken by the device)</source>
        <translation>branché&#xa0;: en attente (CONFIG.TXT pas encore pris par l’appareil)</translation>
    </message>
    <message>
        <source>plugged in: took the settings (INFO.TXT %1)</source>
        <translation>branché&#xa0;: réglages pris (INFO.TXT %1)</translation>
    </message>
    <message>
        <source>plugged in: took the settings</source>
        <translation>branché&#xa0;: réglages pris</translation>
    </message>
    <message>
        <source>plugged in</source>
        <translation>branché</translation>
    </message>
    <message>
        <source>write %1, verification %2, eject %3</source>
        <translation>écriture %1, vérification %2, éjection %3</translation>
    </message>
    <message>
        <source>%1 write(s)</source>
        <translation>%1 écriture(s)</translation>
    </message>
    <message>
        <source>No CONFIG.TXT is waiting on the drive: the device took it, or none was written.</source>
        <translation>Aucun CONFIG.TXT n’attend sur le lecteur&#xa0;: l’appareil l’a pris, ou aucun n’a été écrit.</translation>
    </message>
    <message>
        <source>INFO.TXT (%1):</source>
        <translation>INFO.TXT (%1)&#xa0;:</translation>
    </message>
    <message>
        <source>The logger&apos;s CONFIG.TXT was saved to %1.</source>
        <translation>Le CONFIG.TXT de l’enregistreur a été enregistré dans %1.</translation>
    </message>
    <message>
        <source>The logger holds the same settings.</source>
        <translation>L’enregistreur a les mêmes réglages.</translation>
    </message>
    <message>
        <source>%1 setting(s) differ (key, on the logger, in the profile).</source>
        <translation>%1 réglage(s) diffèrent (clé, sur l’enregistreur, dans le profil).</translation>
    </message>
    <message>
        <source>cannot write the output: %1</source>
        <translation>impossible d’écrire la sortie&#xa0;: %1</translation>
    </message>
    <message>
        <source>built-in</source>
        <translation>intégré</translation>
    </message>
    <message>
        <source>Drive %1 is written and read back but still mounted: remove it safely by hand to go on with the next one.</source>
        <translation>Le lecteur %1 est écrit et relu mais toujours monté&#xa0;: retirez-le en toute sécurité à la main pour passer au suivant.</translation>
    </message>
    <message>
        <source>%1 drive(s) could not be ejected: remove them safely by hand.</source>
        <translation>%1 lecteur(s) n’ont pas pu être éjectés&#xa0;: retirez-les en toute sécurité à la main.</translation>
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
        <translation>  3    la configuration comporte des erreurs ou ne règle aucun paramètre&#xa0;: rien n’a été écrit
  4    aucun lecteur Q-4800, ou plusieurs (sans --wait)
  7    chaque lecteur a été écrit et relu, mais un ou plusieurs n’ont pas pu être éjectés&#xa0;:
       retirez-les en toute sécurité à la main
  129  arrêté par SIGHUP (terminal fermé) entre deux lecteurs
  130  arrêté par Ctrl+C entre deux lecteurs
  143  arrêté par SIGTERM entre deux lecteurs
</translation>
    </message>
    <message>
        <source>--roster does not go with --profile or --file.</source>
        <translation>--roster ne va pas avec --profile ni --file.</translation>
    </message>
    <message>
        <source>%1 lists no logger.</source>
        <translation>%1 ne liste aucun enregistreur.</translation>
    </message>
    <message>
        <source>The roster cannot be written: nothing was written.</source>
        <translation>La liste ne peut pas être écrite&#xa0;: rien n’a été écrit.</translation>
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
        <translation>Utilisation&#xa0;: kalvorne-cli COMMANDE [OPTIONS] [--json]

Configure les enregistreurs de traces Kalvorne Q-4800 en ligne de commande, avec les profils
et le journal de la fenêtre «&#xa0;Kalvorne Q-4800 Config Toolkit&#xa0;».

Commandes&#xa0;:
  profiles                 Lister les profils enregistrés (identifiant, nom, dernière modification).
  check FICHIER            Lire un CONFIG.TXT et lister ses avertissements et problèmes de validation.
  status [--info]          Indiquer l’état du lecteur Q-4800&#xa0;: aucun, plusieurs, connecté, en attente
                           (CONFIG.TXT pas encore pris par l’appareil) ou appliqué (l’appareil a
                           appliqué les paramètres et laissé INFO.TXT)&#x202f;; --info affiche aussi INFO.TXT.
  write (--profile NOM-OU-ID | --file FICHIER) [--eject] [--wait] [--count N]
                           Valider la configuration, la refuser si elle comporte des erreurs, puis écrire
                           CONFIG.TXT sur l’unique lecteur Q-4800, le relire et éjecter le lecteur avec
                           --eject. --wait attend que le lecteur apparaisse. --count N écrit N lecteurs
                           l’un après l’autre (en attendant chacun)&#xa0;: après chaque lecteur, le suivant
                           n’est pris qu’une fois le précédent retiré. Jamais deux lecteurs ne sont écrits
                           à la fois. Ctrl+C arrête entre deux lecteurs, jamais pendant l’un d’eux&#x202f;;
                           de même SIGTERM et SIGHUP. --roster FICHIER donne à la place à chaque
                           enregistreur le profil et le nom de sa ligne de FICHIER (CSV&#xa0;:
                           name,volumeId,profile) et refuse les enregistreurs qu’elle ne liste pas.
  journal [--last N]       Afficher le journal des écritures (toutes les entrées, ou les N dernières),
                           une ligne chacune, en heure locale, avec le numéro de série ou l’UUID du
                           volume du lecteur.
  name (NAME | --clear)    Nommer l’enregistreur branché («&#xa0;Station 3&#xa0;»), reconnu au numéro de série
                           ou à l’UUID du volume de son lecteur&#x202f;; --clear retire son nom.
  loggers [--csv]          Lister les enregistreurs que cet ordinateur a écrits&#xa0;: nom, identité,
                           dernière écriture, profil, résultat, nombre d’écritures, et l’état de celui
                           qui est branché. --csv les écrit en liste de départ (name,volumeId,profile).
  read [--out FICHIER]     Afficher le CONFIG.TXT en attente sur l’enregistreur branché, ou l’enregistrer
                           dans FICHIER&#x202f;; sans lui, le dire et dire ce que dit INFO.TXT (code 5).
  diff (--profile NOM-OU-ID | --file FICHIER)
                           Lister les réglages où le CONFIG.TXT en attente de l’enregistreur diffère
                           de la configuration&#xa0;: clé, sur l’enregistreur, dans le profil.

Options&#xa0;:
  --json                   Un objet JSON par ligne sur la sortie standard, erreurs comprises.
  --help, -h               Ce texte&#x202f;; après une commande, l’aide de cette commande.
  --version                Le nom et la version du programme.

Chaque écriture, depuis ce programme ou la fenêtre, ajoute une ligne au journal des écritures
dans KalvorneConfig/journal.jsonl, à côté des profils (heures en UTC).

Dans la sortie texte, les caractères de contrôle des noms, chemins et lignes de fichiers sont
échappés, pour que chaque enregistrement tienne sur sa ligne&#xa0;: \n, \r et \t&#x202f;; les autres en
\u suivi de quatre chiffres hexadécimaux (\u001B, \u0085)&#x202f;; les octets qui ne sont pas de
l’UTF-8 en \x suivi de deux chiffres hexadécimaux. --json affiche les textes tels quels.

Codes de sortie&#xa0;:
  0    réussite (pour check&#xa0;: le fichier ne comporte aucune erreur&#x202f;; pour diff&#xa0;: les mêmes réglages)
  1    échec d’un fichier, d’un profil, de l’écriture, de la vérification, de l’éjection ou du journal
       (pour diff&#xa0;: les réglages diffèrent)
  2    ligne de commande incomprise
  3    la configuration comporte des erreurs ou ne règle aucun paramètre&#xa0;: rien n’a été écrit
  4    aucun lecteur Q-4800, ou plusieurs (status, name, read, diff&#x202f;; write sans --wait)
  5    aucun CONFIG.TXT n’attend sur le lecteur&#xa0;: l’appareil l’a pris, ou aucun n’a été écrit
       (read, diff)
  6    le profil, le fichier ou le lecteur n’a pas pu être lu (diff)
  7    chaque lecteur a été écrit et relu, mais un ou plusieurs n’ont pas pu être éjectés&#xa0;:
       retirez-les en toute sécurité à la main (write --eject)
  129  arrêté par SIGHUP (terminal fermé) entre deux lecteurs
  130  arrêté par Ctrl+C entre deux lecteurs
  143  arrêté par SIGTERM entre deux lecteurs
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
        <translation>  --profile NOM-OU-ID      Le profil enregistré portant cet identifiant ou ce nom.
  --file FICHIER           La configuration contenue dans FICHIER.
  --eject                  Éjecter le lecteur une fois écrit et relu.
  --wait                   Attendre que le lecteur apparaisse.
  --count N                Écrire N lecteurs l’un après l’autre (en attendant chacun)&#xa0;: après chaque
                           lecteur, le suivant n’est pris qu’une fois le précédent retiré. Jamais deux
                           lecteurs ne sont écrits à la fois, ni un enregistreur deux fois dans une
                           série. Ctrl+C, SIGTERM et SIGHUP arrêtent entre deux lecteurs, jamais
                           pendant l’un d’eux.
  --roster FICHIER         Au lieu de --profile ou --file&#xa0;: une liste (CSV d’en-tête
                           name,volumeId,profile). Chaque enregistreur reçoit le profil et le nom
                           de sa ligne&#x202f;; un enregistreur absent de la liste est refusé, rien n’est
                           écrit, et la série attend le suivant. La liste est vérifiée en entier
                           avant qu’aucun lecteur ne soit touché (code 3).
</translation>
    </message>
    <message>
        <source>Internal error: the answer to %1 has an unexpected shape.</source>
        <translation>Erreur interne&#xa0;: la réponse à %1 a une forme inattendue.</translation>
    </message>
</context>
<context>
    <name>Device</name>
    <message>
        <source>Unsupported device id for volume detection: %1</source>
        <translation>Identifiant d’appareil non pris en charge pour la recherche du lecteur&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 not found. Plug in the device and wait until a drive named %1 appears.</source>
        <translation>%1 introuvable. Branchez l’appareil et attendez qu’un lecteur nommé %1 apparaisse.</translation>
    </message>
    <message>
        <source>%1 is not currently mounted.</source>
        <translation>%1 n’est pas monté actuellement.</translation>
    </message>
    <message>
        <source>Multiple drives are labeled %1. Unplug the extras so only one remains, then try again.</source>
        <translation>Plusieurs lecteurs sont nommés %1. Débranchez les autres pour n’en garder qu’un, puis réessayez.</translation>
    </message>
    <message>
        <source>No drive is mounted at %1 any more.</source>
        <translation>Plus aucun lecteur n’est monté sur %1.</translation>
    </message>
    <message>
        <source>The drive&apos;s folder %1 is covered by another file system; unmount it and try again.</source>
        <translation>Le dossier %1 du lecteur est recouvert par un autre système de fichiers&#xa0;; démontez-le et réessayez.</translation>
    </message>
    <message>
        <source>The drive at %1 is no longer the one that was found.</source>
        <translation>Le lecteur sur %1 n’est plus celui qui a été trouvé.</translation>
    </message>
    <message>
        <source>%1 is being written by another program</source>
        <translation>%1 est en cours d’écriture par un autre programme</translation>
    </message>
    <message>
        <source>%1 was unmounted before the write was finished. Plug it in again and write once more.</source>
        <translation>%1 a été démonté avant la fin de l’écriture. Rebranchez-le et écrivez de nouveau.</translation>
    </message>
    <message>
        <source>Could not read CONFIG.TXT back from %1 to verify it (%2). Write it again before unplugging the device.</source>
        <translation>Impossible de relire CONFIG.TXT sur %1 pour le vérifier (%2). Écrivez-le de nouveau avant de débrancher l’appareil.</translation>
    </message>
    <message>
        <source>CONFIG.TXT on %1 does not read back as written (%2). Write it again; if this repeats, the drive may be full or failing.</source>
        <translation>Le CONFIG.TXT de %1 ne se relit pas tel qu’il a été écrit (%2). Écrivez-le de nouveau&#xa0;; si cela se répète, le lecteur est peut-être plein ou défaillant.</translation>
    </message>
    <message>
        <source>it holds more than the %1 bytes written</source>
        <translation>il contient plus que les %1 octets écrits</translation>
    </message>
    <message>
        <source>first difference at byte %1 of the %2 written</source>
        <translation>première différence à l’octet %1 sur %2 écrits</translation>
    </message>
    <message>
        <source>Could not eject %1 automatically (%2). Use Safely Remove Hardware in the system tray, then unplug the device.</source>
        <translation>Impossible d’éjecter %1 automatiquement (%2). Utilisez «&#xa0;Retirer le périphérique en toute sécurité&#xa0;» dans la zone de notification, puis débranchez l’appareil.</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>erreur inconnue</translation>
    </message>
    <message>
        <source>neither udisksctl of udisks2 nor umount is installed</source>
        <translation>ni udisksctl de udisks2 ni umount n’est installé</translation>
    </message>
    <message>
        <source>no block device is mounted at %1</source>
        <translation>aucun périphérique bloc n’est monté sur %1</translation>
    </message>
    <message>
        <source>Eject was requested for %1, but the volume is still present. Use Safely Remove Hardware in the system tray, then unplug the device.</source>
        <translation>L’éjection de %1 a été demandée, mais le volume est toujours présent. Utilisez «&#xa0;Retirer le périphérique en toute sécurité&#xa0;» dans la zone de notification, puis débranchez l’appareil.</translation>
    </message>
    <message>
        <source>Could not determine drive letter for %1.</source>
        <translation>Impossible de déterminer la lettre de lecteur de %1.</translation>
    </message>
    <message>
        <source>Could not reveal path in Explorer.</source>
        <translation>Impossible d’afficher le chemin dans l’Explorateur.</translation>
    </message>
</context>
<context>
    <name>DriveResult</name>
    <message>
        <source>not written</source>
        <translation>non écrit</translation>
    </message>
    <message>
        <source>written</source>
        <translation>écrit</translation>
    </message>
    <message>
        <source>read back</source>
        <translation>relu</translation>
    </message>
    <message>
        <source>read back wrong</source>
        <translation>relu avec des écarts</translation>
    </message>
    <message>
        <source>not read back</source>
        <translation>non relu</translation>
    </message>
    <message>
        <source>ejected</source>
        <translation>éjecté</translation>
    </message>
    <message>
        <source>not ejected</source>
        <translation>non éjecté</translation>
    </message>
</context>
<context>
    <name>FieldDictionary</name>
    <message>
        <source>Time zone</source>
        <translation>Fuseau horaire</translation>
    </message>
    <message>
        <source>Time zone for track timestamps. Applies to FUSION and CSV only.</source>
        <translation>Fuseau horaire des horodatages de la trace. Ne s’applique qu’à FUSION et CSV.</translation>
    </message>
    <message>
        <source>UTC offsets from -12:00 to +14:00 (including half/quarter hours). Ignored for GPX and NMEA.</source>
        <translation>Décalages par rapport à UTC de -12:00 à +14:00 (demi-heures et quarts d’heure compris). Ignoré pour GPX et NMEA.</translation>
    </message>
    <message>
        <source>Motion detection</source>
        <translation>Détection de mouvement</translation>
    </message>
    <message>
        <source>Sensitivity for motion-aware recording behavior.</source>
        <translation>Sensibilité de l’enregistrement selon le mouvement.</translation>
    </message>
    <message>
        <source>Off disables motion detection. L/M/H set low/medium/high sensitivity. Cannot be used together with scheduled power-on (Schedule=ON has priority on Q-4800). Exact power-saving behavior depends on firmware.</source>
        <translation>Désactivé coupe la détection de mouvement. L/M/H règlent une sensibilité faible/moyenne/élevée. Incompatible avec l’allumage programmé (Schedule=ON est prioritaire sur le Q-4800). Le mode d’économie d’énergie exact dépend du micrologiciel.</translation>
    </message>
    <message>
        <source>Off (OFF)</source>
        <translation>Désactivé (OFF)</translation>
    </message>
    <message>
        <source>Low (L)</source>
        <translation>Faible (L)</translation>
    </message>
    <message>
        <source>Medium (M)</source>
        <translation>Moyenne (M)</translation>
    </message>
    <message>
        <source>High (H)</source>
        <translation>Élevée (H)</translation>
    </message>
    <message>
        <source>File format</source>
        <translation>Format de fichier</translation>
    </message>
    <message>
        <source>File format used when the device saves tracks.</source>
        <translation>Format dans lequel l’appareil enregistre les traces.</translation>
    </message>
    <message>
        <source>FUSION is Kalvorne fusion track and works with Fusion content. CSV suits spreadsheets. GPX is for interchange. NMEA stores raw sentences.</source>
        <translation>FUSION est la trace fusionnée de Kalvorne et va de pair avec le contenu Fusion. CSV convient aux tableurs. GPX sert aux échanges. NMEA enregistre les trames brutes.</translation>
    </message>
    <message>
        <source>FUSION — Kalvorne fusion track</source>
        <translation>FUSION — trace fusionnée Kalvorne</translation>
    </message>
    <message>
        <source>CSV — spreadsheet text</source>
        <translation>CSV — texte pour tableur</translation>
    </message>
    <message>
        <source>GPX — interchange track</source>
        <translation>GPX — trace d’échange</translation>
    </message>
    <message>
        <source>NMEA — raw sentences</source>
        <translation>NMEA — trames brutes</translation>
    </message>
    <message>
        <source>Fusion content</source>
        <translation>Contenu Fusion</translation>
    </message>
    <message>
        <source>What to record in FUSION format: GNSS, IMU, or both.</source>
        <translation>Ce qui est enregistré au format FUSION&#xa0;: GNSS, IMU ou les deux.</translation>
    </message>
    <message>
        <source>IMU-only is continuous and ignores Logging mode. Not used when Format is not FUSION.</source>
        <translation>IMU seul enregistre en continu et ignore le mode d’enregistrement. Sans effet si le format n’est pas FUSION.</translation>
    </message>
    <message>
        <source>GNSS — positioning only</source>
        <translation>GNSS — positionnement seul</translation>
    </message>
    <message>
        <source>GNSS+IMU — positioning and inertial</source>
        <translation>GNSS+IMU — positionnement et centrale inertielle</translation>
    </message>
    <message>
        <source>IMU — IMU only (GNSS off)</source>
        <translation>IMU — IMU seule (GNSS coupé)</translation>
    </message>
    <message>
        <source>Logging mode</source>
        <translation>Mode d’enregistrement</translation>
    </message>
    <message>
        <source>When to write a point: by rate, distance, or time.</source>
        <translation>Quand enregistrer un point&#xa0;: selon la fréquence, la distance ou le temps.</translation>
    </message>
    <message>
        <source>Use 1Hz for dense tracks. Distance modes thin points by travel. Long intervals (&gt;=1 min) reduce file size for patrols.</source>
        <translation>1Hz donne des traces denses. Les modes par distance espacent les points selon le trajet. Les longs intervalles (&gt;=1 min) réduisent la taille des fichiers pour les patrouilles.</translation>
    </message>
    <message>
        <source>Speed mask</source>
        <translation>Seuil de vitesse</translation>
    </message>
    <message>
        <source>Ignore movement below this speed (or Off).</source>
        <translation>Ignorer les mouvements sous cette vitesse (ou Désactivé).</translation>
    </message>
    <message>
        <source>OFF disables the speed gate. Otherwise set 1–200 with unit KM or MI (per device docs). Useful for vehicles to skip parking noise.</source>
        <translation>OFF désactive le seuil. Sinon, de 1 à 200 avec l’unité KM ou MI (selon la documentation de l’appareil). Utile en véhicule pour ignorer le bruit à l’arrêt.</translation>
    </message>
    <message>
        <source>One track per day</source>
        <translation>Une trace par jour</translation>
    </message>
    <message>
        <source>One file per day vs a new file each power-on.</source>
        <translation>Un fichier par jour plutôt qu’un nouveau fichier à chaque allumage.</translation>
    </message>
    <message>
        <source>OFF creates a new file each power-on. ON merges the same day into one track/file.</source>
        <translation>OFF crée un nouveau fichier à chaque allumage. ON regroupe la même journée dans une seule trace/un seul fichier.</translation>
    </message>
    <message>
        <source>Off — new file each power-on</source>
        <translation>Désactivé — nouveau fichier à chaque allumage</translation>
    </message>
    <message>
        <source>On — one file per day</source>
        <translation>Activé — un fichier par jour</translation>
    </message>
    <message>
        <source>Scheduled power-on</source>
        <translation>Allumage programmé</translation>
    </message>
    <message>
        <source>Wake and run automatically on a daily schedule.</source>
        <translation>S’allumer et enregistrer automatiquement chaque jour selon un horaire.</translation>
    </message>
    <message>
        <source>When On, set wake time and duration below. Useful for unattended daily patrols. Enabling Schedule turns off motion detection (hardware priority).</source>
        <translation>Si Activé, réglez l’heure de réveil et la durée ci-dessous. Utile pour des patrouilles quotidiennes sans surveillance. Activer la programmation coupe la détection de mouvement (priorité matérielle).</translation>
    </message>
    <message>
        <source>On (ON)</source>
        <translation>Activé (ON)</translation>
    </message>
    <message>
        <source>Wake time</source>
        <translation>Heure de réveil</translation>
    </message>
    <message>
        <source>Time of day to wake the device (24-hour).</source>
        <translation>Heure à laquelle l’appareil se réveille (sur 24 heures).</translation>
    </message>
    <message>
        <source>Valid range 00:00–23:59. Default 08:00. Values like 1:69 or 24:00 are rejected.</source>
        <translation>Plage valide&#xa0;: 00:00–23:59. Par défaut 08:00. Des valeurs comme 1:69 ou 24:00 sont refusées.</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>How long to keep working after wake.</source>
        <translation>Durée de fonctionnement après le réveil.</translation>
    </message>
    <message>
        <source>Valid range 00:00–23:59. Vendor default is 01:00. Used only when scheduled power-on is On.</source>
        <translation>Plage valide&#xa0;: 00:00–23:59. Valeur d’usine&#xa0;: 01:00. Utilisé seulement si l’allumage programmé est activé.</translation>
    </message>
    <message>
        <source>Time zone and motion-related behavior.</source>
        <translation>Fuseau horaire et comportement selon le mouvement.</translation>
    </message>
    <message>
        <source>What to save and how often to log points.</source>
        <translation>Ce qui est enregistré et à quelle fréquence.</translation>
    </message>
    <message>
        <source>Unattended wake-and-run schedule.</source>
        <translation>Horaire de réveil et d’enregistrement automatiques.</translation>
    </message>
    <message>
        <source>By update rate</source>
        <translation>Par fréquence</translation>
    </message>
    <message>
        <source>By distance (metric)</source>
        <translation>Par distance (métrique)</translation>
    </message>
    <message>
        <source>By distance (imperial)</source>
        <translation>Par distance (impériale)</translation>
    </message>
    <message>
        <source>Short time interval</source>
        <translation>Intervalle court</translation>
    </message>
    <message>
        <source>Long time interval</source>
        <translation>Intervalle long</translation>
    </message>
</context>
<context>
    <name>FleetRoster</name>
    <message>
        <source>The roster cannot be written, nothing was written:
%1</source>
        <translation>La liste ne peut pas être écrite, rien n’a été écrit&#xa0;:
%1</translation>
    </message>
    <message>
        <source>The roster lists no logger.</source>
        <translation>La liste ne contient aucun enregistreur.</translation>
    </message>
</context>
<context>
    <name>HandOff</name>
    <message>
        <source>Q-4800 connected</source>
        <translation>Q-4800 connecté</translation>
    </message>
    <message>
        <source>Waiting for Q-4800… Plug in the device via USB. The volume label must be Q-4800.</source>
        <translation>En attente du Q-4800… Branchez l’appareil en USB. Le nom du lecteur doit être Q-4800.</translation>
    </message>
    <message>
        <source>Multiple drives are labeled Q-4800. Unplug the extras so only one remains, then try again.</source>
        <translation>Plusieurs lecteurs sont nommés Q-4800. Débranchez les autres pour n’en garder qu’un, puis réessayez.</translation>
    </message>
    <message>
        <source>Q-4800 not found. Plug in the device and wait until a drive named Q-4800 appears.</source>
        <translation>Q-4800 introuvable. Branchez l’appareil et attendez qu’un lecteur nommé Q-4800 apparaisse.</translation>
    </message>
    <message>
        <source>CONFIG.TXT on the drive does not hold the configuration that was written.</source>
        <translation>Le CONFIG.TXT du lecteur ne contient pas la configuration écrite.</translation>
    </message>
    <message>
        <source>The drive was gone before CONFIG.TXT could be read back.</source>
        <translation>Le lecteur a disparu avant que CONFIG.TXT puisse être relu.</translation>
    </message>
    <message>
        <source>The journal could not record this write: %1</source>
        <translation>Le journal n’a pas pu consigner cette écriture&#xa0;: %1</translation>
    </message>
    <message>
        <source>The drive does not tell its volume serial number or UUID, so it cannot be named.</source>
        <translation>Le lecteur ne donne ni numéro de série ni UUID de volume&#xa0;: il ne peut pas être nommé.</translation>
    </message>
    <message>
        <source>A logger&apos;s name cannot hold line breaks or other control characters.</source>
        <translation>Le nom d’un enregistreur ne peut contenir ni saut de ligne ni autre caractère de contrôle.</translation>
    </message>
    <message>
        <source>A logger&apos;s name can be at most 200 bytes long.</source>
        <translation>Le nom d’un enregistreur peut compter au plus 200 octets.</translation>
    </message>
    <message>
        <source>%1 (Q-4800) connected</source>
        <translation>%1 (Q-4800) connecté</translation>
    </message>
    <message>
        <source>The folder of the profiles and the journal, %1, is on the Q-4800 drive at %2: nothing was written. Keep that folder on this computer (APPDATA, XDG_DATA_HOME or HOME).</source>
        <translation>Le dossier des profils et du journal, %1, se trouve sur le lecteur Q-4800 monté sur %2&#xa0;: rien n’a été écrit. Placez ce dossier sur cet ordinateur (APPDATA, XDG_DATA_HOME ou HOME).</translation>
    </message>
    <message>
        <source>This Q-4800 was already written in this run — unplug it and plug in the next one.</source>
        <translation>Ce Q-4800 a déjà été écrit dans cette série — débranchez-le et branchez le suivant.</translation>
    </message>
    <message>
        <source>This is not the Q-4800 that was just written: nothing was ejected. The drive there now is another one; use Eject in the device bar to eject it.</source>
        <translation>Ce n’est pas le Q-4800 qui vient d’être écrit&#xa0;: rien n’a été éjecté. Le lecteur présent est un autre&#xa0;; utilisez Éjecter dans la barre de l’appareil pour l’éjecter.</translation>
    </message>
    <message>
        <source>This Q-4800 is not in the roster: nothing was written. Unplug it and plug in the next one.</source>
        <translation>Ce Q-4800 n’est pas dans la liste&#xa0;: rien n’a été écrit. Débranchez-le et branchez le suivant.</translation>
    </message>
    <message>
        <source>Roster line %1: the file is not UTF-8 text.</source>
        <translation>Liste, ligne %1&#xa0;: le fichier n’est pas du texte UTF-8.</translation>
    </message>
    <message>
        <source>Roster line %1: the header name,volumeId,profile is missing.</source>
        <translation>Liste, ligne %1&#xa0;: l’en-tête name,volumeId,profile manque.</translation>
    </message>
    <message>
        <source>Roster line %1: the header has no column %2.</source>
        <translation>Liste, ligne %1&#xa0;: l’en-tête n’a pas de colonne %2.</translation>
    </message>
    <message>
        <source>Roster line %1: a quoted field is never closed.</source>
        <translation>Liste, ligne %1&#xa0;: un champ entre guillemets n’est jamais fermé.</translation>
    </message>
    <message>
        <source>Roster line %1: text follows a quoted field.</source>
        <translation>Liste, ligne %1&#xa0;: du texte suit un champ entre guillemets.</translation>
    </message>
    <message>
        <source>Roster line %1: %2 field(s) where the header has %3.</source>
        <translation>Liste, ligne %1&#xa0;: %2 champ(s) là où l’en-tête en a %3.</translation>
    </message>
    <message>
        <source>Roster line %1: no volumeId.</source>
        <translation>Liste, ligne %1&#xa0;: pas de volumeId.</translation>
    </message>
    <message>
        <source>Roster line %1: no profile.</source>
        <translation>Liste, ligne %1&#xa0;: pas de profil.</translation>
    </message>
    <message>
        <source>Roster line %1: the logger %2 is in the roster already, on line %3.</source>
        <translation>Liste, ligne %1&#xa0;: l’enregistreur %2 est déjà dans la liste, ligne %3.</translation>
    </message>
    <message>
        <source>Roster line %1: no profile is named %2 or has that id.</source>
        <translation>Liste, ligne %1&#xa0;: aucun profil ne s’appelle %2 ni n’a cet identifiant.</translation>
    </message>
    <message>
        <source>Roster line %1: several profiles are named %2; give the id of one.</source>
        <translation>Liste, ligne %1&#xa0;: plusieurs profils s’appellent %2&#x202f;; indiquez l’identifiant de l’un d’eux.</translation>
    </message>
    <message>
        <source>Roster line %1: the profile %2 has errors.</source>
        <translation>Liste, ligne %1&#xa0;: le profil %2 comporte des erreurs.</translation>
    </message>
    <message>
        <source>Roster line %1: the profile %2 could not be read: %3</source>
        <translation>Liste, ligne %1&#xa0;: le profil %2 n’a pas pu être lu&#xa0;: %3</translation>
    </message>
    <message>
        <source>Roster line %1: the name holds a control character or is longer than 200 bytes.</source>
        <translation>Liste, ligne %1&#xa0;: le nom contient un caractère de contrôle ou dépasse 200 octets.</translation>
    </message>
    <message>
        <source>The configuration has errors: nothing was written.</source>
        <translation>La configuration comporte des erreurs&#xa0;: rien n’a été écrit.</translation>
    </message>
</context>
<context>
    <name>HostOs</name>
    <message>
        <source>Reveal in Finder</source>
        <translation>Afficher dans le Finder</translation>
    </message>
    <message>
        <source>Reveal in File Explorer</source>
        <translation>Afficher dans l’Explorateur</translation>
    </message>
    <message>
        <source>Reveal in file manager</source>
        <translation>Afficher dans les fichiers</translation>
    </message>
    <message>
        <source>The Finder could not show %1. Open it yourself. (%2)</source>
        <translation>Le Finder n’a pas pu afficher %1. Ouvrez-le vous-même. (%2)</translation>
    </message>
    <message>
        <source>File Explorer could not show %1. Open it yourself. (%2)</source>
        <translation>L’Explorateur de fichiers n’a pas pu afficher %1. Ouvrez-le vous-même. (%2)</translation>
    </message>
    <message>
        <source>No file manager could show %1 — none seems to be installed. Open it yourself. (%2)</source>
        <translation>Aucun gestionnaire de fichiers n’a pu afficher %1 — il semble qu’aucun ne soit installé. Ouvrez-le vous-même. (%2)</translation>
    </message>
</context>
<context>
    <name>Model</name>
    <message>
        <source>Motion detection was turned off because scheduled power-on has priority (Schedule=ON).</source>
        <translation>La détection de mouvement a été désactivée, car l’allumage programmé est prioritaire (Schedule=ON).</translation>
    </message>
    <message>
        <source>Ignored line: %1</source>
        <translation>Ligne ignorée&#xa0;: %1</translation>
    </message>
    <message>
        <source>Unknown key: %1</source>
        <translation>Clé inconnue&#xa0;: %1</translation>
    </message>
    <message>
        <source>Enable scheduled power-on to set wake time and duration.</source>
        <translation>Activez l’allumage programmé pour régler l’heure de réveil et la durée.</translation>
    </message>
    <message>
        <source>Fusion content is not used for this format.</source>
        <translation>Le contenu Fusion ne sert pas avec ce format.</translation>
    </message>
    <message>
        <source>Logging mode is ignored (continuous IMU recording).</source>
        <translation>Le mode d’enregistrement est ignoré (enregistrement IMU continu).</translation>
    </message>
    <message>
        <source>Turn off scheduled power-on to use motion detection. Schedule has priority on Q-4800.</source>
        <translation>Désactivez l’allumage programmé pour utiliser la détection de mouvement. La programmation est prioritaire sur le Q-4800.</translation>
    </message>
    <message>
        <source>Invalid time zone.</source>
        <translation>Fuseau horaire non valide.</translation>
    </message>
    <message>
        <source>Invalid motion detection mode.</source>
        <translation>Mode de détection de mouvement non valide.</translation>
    </message>
    <message>
        <source>Invalid file format.</source>
        <translation>Format de fichier non valide.</translation>
    </message>
    <message>
        <source>Invalid Fusion content.</source>
        <translation>Contenu Fusion non valide.</translation>
    </message>
    <message>
        <source>Invalid logging mode.</source>
        <translation>Mode d’enregistrement non valide.</translation>
    </message>
    <message>
        <source>Use OFF or 1–200 KM/MI.</source>
        <translation>Indiquez OFF ou 1–200 KM/MI.</translation>
    </message>
    <message>
        <source>Invalid one-track-per-day value.</source>
        <translation>Valeur non valide pour «&#xa0;Une trace par jour&#xa0;».</translation>
    </message>
    <message>
        <source>Invalid schedule value.</source>
        <translation>Valeur de programmation non valide.</translation>
    </message>
    <message>
        <source>Wake time must be HH:MM (00:00–23:59).</source>
        <translation>L’heure de réveil doit être au format HH:MM (00:00–23:59).</translation>
    </message>
    <message>
        <source>Duration must be HH:MM (00:00–23:59).</source>
        <translation>La durée doit être au format HH:MM (00:00–23:59).</translation>
    </message>
    <message>
        <source>Motion detection must be Off while scheduled power-on is On.</source>
        <translation>La détection de mouvement doit être désactivée tant que l’allumage programmé est activé.</translation>
    </message>
    <message>
        <source>Time zone has no effect for this format.</source>
        <translation>Le fuseau horaire est sans effet pour ce format.</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>stream did not contain valid UTF-8</source>
        <translation>le flux ne contenait pas d’UTF-8 valide</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>mémoire épuisée</translation>
    </message>
    <message>
        <source>failed to write whole buffer</source>
        <translation>le tampon n’a pas pu être écrit en entier</translation>
    </message>
    <message>
        <source>the file is not a regular file</source>
        <translation>le fichier n’est pas un fichier ordinaire</translation>
    </message>
</context>
<context>
    <name>ProgramInfo</name>
    <message>
        <source>Unknown option %1. Try &apos;kalvorne-config --help&apos;.</source>
        <translation>Option inconnue %1. Essayez «&#xa0;kalvorne-config --help&#xa0;».</translation>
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
        <translation>Utilisation&#xa0;: kalvorne-config [--help | --version]

Ouvre la fenêtre de Kalvorne Q-4800 Config Toolkit&#xa0;: modifier les réglages d’un enregistreur GNSS Q-4800,
les conserver en profils et les écrire sur l’appareil.

Options&#xa0;:
  --help, -h    Ce texte.
  --version     Le nom et la version du programme.

Dans la fenêtre, F1 montre comment appliquer les réglages&#xa0;; son «&#xa0;À propos&#xa0;» indique où sont les profils.
Pour écrire sur de nombreux enregistreurs depuis un terminal, voir «&#xa0;kalvorne-cli --help&#xa0;».

Codes de sortie&#xa0;:
  0    la fenêtre a été fermée, ou le texte demandé a été affiché
  1    la fenêtre n’a pas pu s’ouvrir
  2    la ligne de commande n’est pas comprise
</translation>
    </message>
</context>
<context>
    <name>SharedTexts</name>
    <message>
        <source>Fix the highlighted fields before writing.</source>
        <translation>Corrigez les champs signalés avant d’écrire.</translation>
    </message>
</context>
<context>
    <name>kc::ui::AboutDialog</name>
    <message>
        <source>About Kalvorne Q-4800 Config Toolkit</source>
        <translation>À propos de Kalvorne Q-4800 Config Toolkit</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Copyright © Kalvorne. All rights reserved.</source>
        <translation>Copyright © Kalvorne. Tous droits réservés.</translation>
    </message>
    <message>
        <source>Show the journal of writes</source>
        <translation>Afficher le journal des écritures</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Your profiles are kept in %1</source>
        <translation>Vos profils sont enregistrés dans %1</translation>
    </message>
    <message>
        <source>Your profiles are kept in the folder KalvorneConfig in your user&apos;s data folder; it shows here once a profile is saved.</source>
        <translation>Vos profils sont enregistrés dans le dossier KalvorneConfig de votre dossier de données utilisateur&#xa0;; son chemin s’affiche ici dès qu’un profil est enregistré.</translation>
    </message>
</context>
<context>
    <name>kc::ui::CompareDialog</name>
    <message>
        <source>Compare with logger</source>
        <translation>Comparer avec l’enregistreur</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>The logger holds the same settings as the form.</source>
        <translation>L’enregistreur a les mêmes réglages que le formulaire.</translation>
    </message>
    <message>
        <source>The settings in which the CONFIG.TXT waiting on the logger differs from the form:</source>
        <translation>Les réglages où le CONFIG.TXT en attente sur l’enregistreur diffère du formulaire&#xa0;:</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(vide)</translation>
    </message>
    <message>
        <source>%1: on the logger %2, in the form %3</source>
        <translation>%1&#xa0;: sur l’enregistreur %2, dans le formulaire %3</translation>
    </message>
</context>
<context>
    <name>kc::ui::ConfigForm</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Programmation</translation>
    </message>
</context>
<context>
    <name>kc::ui::DeviceBar</name>
    <message>
        <source>Safe to unplug Q-4800 — then long-press power to apply the settings.</source>
        <translation>Le Q-4800 peut être débranché — puis appuyez longuement sur la touche marche pour appliquer les paramètres.</translation>
    </message>
    <message>
        <source>CONFIG.TXT is waiting on Q-4800 — unplug and long-press power to apply</source>
        <translation>CONFIG.TXT attend sur le Q-4800 — débranchez-le et appuyez longuement sur la touche marche pour l’appliquer</translation>
    </message>
    <message>
        <source>Q-4800 took the settings (INFO.TXT from %1)</source>
        <translation>Le Q-4800 a appliqué les paramètres (INFO.TXT du %1)</translation>
    </message>
    <message>
        <source>Q-4800 took the settings (INFO.TXT)</source>
        <translation>Le Q-4800 a appliqué les paramètres (INFO.TXT)</translation>
    </message>
    <message>
        <source>Show INFO.TXT</source>
        <translation>Afficher INFO.TXT</translation>
    </message>
    <message>
        <source>Ejecting…</source>
        <translation>Éjection…</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Éjecter</translation>
    </message>
    <message>
        <source>Writing…</source>
        <translation>Écriture…</translation>
    </message>
    <message>
        <source>Write CONFIG.TXT to Q-4800</source>
        <translation>Écrire CONFIG.TXT sur le Q-4800</translation>
    </message>
    <message>
        <source>Name this logger…</source>
        <translation>Nommer cet enregistreur…</translation>
    </message>
    <message>
        <source>Load from logger</source>
        <translation>Charger depuis l’enregistreur</translation>
    </message>
    <message>
        <source>Compare with logger</source>
        <translation>Comparer avec l’enregistreur</translation>
    </message>
</context>
<context>
    <name>kc::ui::DeviceSession</name>
    <message>
        <source>Write configuration to device?</source>
        <translation>Écrire la configuration sur l’appareil&#x202f;?</translation>
    </message>
    <message>
        <source>This will write CONFIG.TXT to the root of Q-4800, replacing any existing CONFIG.TXT.</source>
        <translation>CONFIG.TXT sera écrit à la racine du Q-4800 et remplacera le CONFIG.TXT existant.</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Écrire</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>kc::ui::DialogHost</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>kc::ui::FieldFrame</name>
    <message>
        <source>Help for %1</source>
        <translation>Aide sur %1</translation>
    </message>
</context>
<context>
    <name>kc::ui::FleetDialog</name>
    <message>
        <source>Write to several devices</source>
        <translation>Écrire sur plusieurs appareils</translation>
    </message>
    <message>
        <source>Each Q-4800 you plug in gets this configuration: CONFIG.TXT is written, read back and the drive ejected. One device at a time: unplug each one once it is ejected, then plug in the next.</source>
        <translation>Chaque Q-4800 branché reçoit cette configuration&#xa0;: CONFIG.TXT est écrit, relu, puis le lecteur est éjecté. Un appareil à la fois&#xa0;: débranchez chacun une fois éjecté, puis branchez le suivant.</translation>
    </message>
    <message>
        <source>Number of devices</source>
        <translation>Nombre d’appareils</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Roster…</source>
        <translation>Liste…</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
</context>
<context>
    <name>kc::ui::FleetPanel</name>
    <message>
        <source>Done: %1 of %2 devices written.</source>
        <translation>Terminé&#xa0;: %1 appareil(s) sur %2 écrit(s).</translation>
    </message>
    <message>
        <source>Stopped: %1 of %2 devices written.</source>
        <translation>Arrêté&#xa0;: %1 appareil(s) sur %2 écrit(s).</translation>
    </message>
    <message>
        <source>Stopped after a failure: %1 of %2 devices written.</source>
        <translation>Arrêté après un échec&#xa0;: %1 appareil(s) sur %2 écrit(s).</translation>
    </message>
    <message>
        <source>Writing to several devices: %1 of %2 done</source>
        <translation>Écriture sur plusieurs appareils&#xa0;: %1 sur %2 terminés</translation>
    </message>
    <message>
        <source>Stopping after this device…</source>
        <translation>Arrêt après cet appareil…</translation>
    </message>
    <message>
        <source>Writing to %1, reading it back and ejecting it…</source>
        <translation>Écriture sur %1, relecture et éjection…</translation>
    </message>
    <message>
        <source>Plug in the next Q-4800.</source>
        <translation>Branchez le Q-4800 suivant.</translation>
    </message>
    <message>
        <source>Unplug the Q-4800, then plug in the next.</source>
        <translation>Débranchez le Q-4800, puis branchez le suivant.</translation>
    </message>
    <message>
        <source>Last device (%1): %2</source>
        <translation>Dernier appareil (%1)&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>kc::ui::HowToApplyDialog</name>
    <message>
        <source>How to apply</source>
        <translation>Mode d’emploi</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Plug in Q-4800 so it mounts as a drive with volume label Q-4800.</source>
        <translation>Branchez le Q-4800&#xa0;: il apparaît comme un lecteur nommé Q-4800.</translation>
    </message>
    <message>
        <source>Edit settings and click Write CONFIG.TXT to Q-4800.</source>
        <translation>Réglez les paramètres et cliquez sur «&#xa0;Écrire CONFIG.TXT sur le Q-4800&#xa0;».</translation>
    </message>
    <message>
        <source>Unplug USB (required).</source>
        <translation>Débranchez le câble USB (indispensable).</translation>
    </message>
    <message>
        <source>Long-press power. Blue LED ×3 = success; red = rejected.</source>
        <translation>Appui long sur la touche marche. LED bleue ×3 = réussite&#x202f;; rouge = refus.</translation>
    </message>
</context>
<context>
    <name>kc::ui::InfoTextDialog</name>
    <message>
        <source>INFO.TXT on Q-4800</source>
        <translation>INFO.TXT sur le Q-4800</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>kc::ui::JournalDialog</name>
    <message>
        <source>Journal of writes</source>
        <translation>Journal des écritures</translation>
    </message>
    <message>
        <source>The last writes, from this window and from kalvorne-cli:</source>
        <translation>Les dernières écritures, depuis cette fenêtre et depuis kalvorne-cli&#xa0;:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>No writes yet.</source>
        <translation>Aucune écriture pour l’instant.</translation>
    </message>
    <message>
        <source>%1 line(s) of the journal hold no entry.</source>
        <translation>%1 ligne(s) du journal ne contiennent aucune entrée.</translation>
    </message>
</context>
<context>
    <name>kc::ui::LoggerController</name>
    <message>
        <source>No CONFIG.TXT is waiting on the logger: the device took it, or none was written.</source>
        <translation>Aucun CONFIG.TXT n’attend sur l’enregistreur&#xa0;: l’appareil l’a pris, ou aucun n’a été écrit.</translation>
    </message>
</context>
<context>
    <name>kc::ui::LoggerNameDialog</name>
    <message>
        <source>Name this logger</source>
        <translation>Nommer cet enregistreur</translation>
    </message>
    <message>
        <source>A name for the logger %1 (its drive&apos;s volume serial number or UUID), shown by this window and kalvorne-cli:</source>
        <translation>Un nom pour l’enregistreur %1 (numéro de série ou UUID du volume de son lecteur), affiché par cette fenêtre et par kalvorne-cli&#xa0;:</translation>
    </message>
    <message>
        <source>Remove name</source>
        <translation>Retirer le nom</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>kc::ui::LoggersDialog</name>
    <message>
        <source>written</source>
        <translation>écrit</translation>
    </message>
    <message>
        <source>not written</source>
        <translation>non écrit</translation>
    </message>
    <message>
        <source>read back</source>
        <translation>relu</translation>
    </message>
    <message>
        <source>read back wrong</source>
        <translation>relu avec des écarts</translation>
    </message>
    <message>
        <source>ejected</source>
        <translation>éjecté</translation>
    </message>
    <message>
        <source>not ejected</source>
        <translation>non éjecté</translation>
    </message>
    <message>
        <source>Loggers</source>
        <translation>Enregistreurs</translation>
    </message>
    <message>
        <source>The loggers this computer has written, last written first:</source>
        <translation>Les enregistreurs que cet ordinateur a écrits, le dernier écrit en premier&#xa0;:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(sans nom)</translation>
    </message>
    <message>
        <source>%1 write(s)</source>
        <translation>%1 écriture(s)</translation>
    </message>
    <message>
        <source>plugged in: waiting (CONFIG.TXT not yet taken)</source>
        <translation>branché&#xa0;: en attente (CONFIG.TXT pas encore pris)</translation>
    </message>
    <message>
        <source>plugged in: took the settings (INFO.TXT %1)</source>
        <translation>branché&#xa0;: réglages pris (INFO.TXT %1)</translation>
    </message>
    <message>
        <source>plugged in: took the settings</source>
        <translation>branché&#xa0;: réglages pris</translation>
    </message>
    <message>
        <source>plugged in</source>
        <translation>branché</translation>
    </message>
    <message>
        <source>No logger has been written yet.</source>
        <translation>Aucun enregistreur n’a encore été écrit.</translation>
    </message>
    <message>
        <source>%1 line(s) of the journal hold no entry.</source>
        <translation>%1 ligne(s) du journal ne contiennent aucune entrée.</translation>
    </message>
</context>
<context>
    <name>kc::ui::MainController</name>
    <message>
        <source>Choose a roster</source>
        <translation>Choisir une liste</translation>
    </message>
    <message>
        <source>Rosters (name,volumeId,profile)</source>
        <translation>Listes (name,volumeId,profile)</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>unsaved changes</source>
        <translation>modifications non enregistrées</translation>
    </message>
    <message>
        <source>The built-in profile cannot be changed; use Save As… instead.</source>
        <translation>Le profil intégré ne peut pas être modifié&#x202f;; utilisez plutôt «&#xa0;Enregistrer sous…&#xa0;».</translation>
    </message>
    <message>
        <source>The built-in profile cannot be deleted.</source>
        <translation>Le profil intégré ne peut pas être supprimé.</translation>
    </message>
    <message>
        <source>The settings cannot be changed while writing to several devices.</source>
        <translation>Les paramètres ne peuvent pas être modifiés pendant l’écriture sur plusieurs appareils.</translation>
    </message>
</context>
<context>
    <name>kc::ui::ProfileList</name>
    <message>
        <source>Built-in</source>
        <translation>Intégré</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
</context>
<context>
    <name>kc::ui::ProfileSidebar</name>
    <message>
        <source>Profiles</source>
        <translation>Profils</translation>
    </message>
    <message>
        <source>Load…</source>
        <translation>Charger…</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>Enregistrer sous…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>kc::ui::ProfileWorkflows</name>
    <message>
        <source>Imported</source>
        <translation>Importé</translation>
    </message>
    <message>
        <source>You have unsaved changes. Save, discard, or cancel?</source>
        <translation>Certaines modifications ne sont pas enregistrées. Enregistrer, abandonner ou annuler&#x202f;?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>… and %1 more</source>
        <translation>… et %1 de plus</translation>
    </message>
    <message>
        <source>Load configuration file</source>
        <translation>Charger un fichier de configuration</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>A profile named “%1” already exists. Replace it?</source>
        <translation>Un profil nommé «&#xa0;%1&#xa0;» existe déjà. Le remplacer&#x202f;?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Delete profile “%1”? This cannot be undone.</source>
        <translation>Supprimer le profil «&#xa0;%1&#xa0;»&#x202f;? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>No CONFIG.TXT is waiting on the logger: the device took it, or none was written.</source>
        <translation>Aucun CONFIG.TXT n’attend sur l’enregistreur&#xa0;: l’appareil l’a pris, ou aucun n’a été écrit.</translation>
    </message>
</context>
<context>
    <name>kc::ui::SaveAsDialog</name>
    <message>
        <source>Save As…</source>
        <translation>Enregistrer sous…</translation>
    </message>
    <message>
        <source>Profile display name</source>
        <translation>Nom affiché du profil</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>My profile</source>
        <translation>Mon profil</translation>
    </message>
</context>
<context>
    <name>kc::ui::SpeedMaskControl</name>
    <message>
        <source>Speed mask mode</source>
        <translation>Seuil de vitesse&#xa0;: mode</translation>
    </message>
    <message>
        <source>Off (OFF)</source>
        <translation>Désactivé (OFF)</translation>
    </message>
    <message>
        <source>On — set threshold</source>
        <translation>Activé — définir le seuil</translation>
    </message>
    <message>
        <source>Speed mask value</source>
        <translation>Seuil de vitesse&#xa0;: valeur</translation>
    </message>
    <message>
        <source>Speed mask unit</source>
        <translation>Seuil de vitesse&#xa0;: unité</translation>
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
        <translation>Mode d’emploi</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Loggers</source>
        <translation>Enregistreurs</translation>
    </message>
    <message>
        <source>Write to several devices…</source>
        <translation>Écrire sur plusieurs appareils…</translation>
    </message>
</context>
<context>
    <name>kc::ui::WriteSuccessDialog</name>
    <message>
        <source>Configuration written to %1</source>
        <translation>Configuration écrite sur %1</translation>
    </message>
    <message>
        <source>Configuration written</source>
        <translation>Configuration écrite</translation>
    </message>
    <message>
        <source>Next steps (required order):</source>
        <translation>Étapes suivantes (dans cet ordre)&#xa0;:</translation>
    </message>
    <message>
        <source>Unplug USB — do not power on while the drive is still connected to the computer.</source>
        <translation>Débranchez le câble USB — n’allumez pas l’appareil tant que le lecteur est encore relié à l’ordinateur.</translation>
    </message>
    <message>
        <source>Long-press the power button on the device.</source>
        <translation>Appuyez longuement sur la touche marche de l’appareil.</translation>
    </message>
    <message>
        <source>Blue LED blinks 3× = success; red = rejected.</source>
        <translation>La LED bleue clignote 3× = réussite&#x202f;; rouge = refus.</translation>
    </message>
    <message>
        <source>On success the device deletes CONFIG.TXT and creates INFO.TXT.</source>
        <translation>En cas de réussite, l’appareil supprime CONFIG.TXT et crée INFO.TXT.</translation>
    </message>
    <message>
        <source>Eject Q-4800</source>
        <translation>Éjecter le Q-4800</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
</TS>
