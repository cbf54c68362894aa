<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Alarm</name>
    <message>
        <source>Invalid time setting, try again!</source>
        <translation>Heure non valable, recommencez !</translation>
    </message>
    <message>
        <source>Alarm not set yet!</source>
        <translation>Alarme pas encore réglée !</translation>
    </message>
    <message>
        <source> Now: %1</source>
        <translation> Il est : %1</translation>
    </message>
    <message>
        <source>Invalid time!</source>
        <translation>Heure non valable !</translation>
    </message>
    <message>
        <source>Invalid date setting, try again!</source>
        <translation>Date non valable, recommencez !</translation>
    </message>
    <message>
        <source>Use this form to set an alarm for a memo.</source>
        <translation>Cette fenêtre sert à régler l&apos;alarme d&apos;un mémo.</translation>
    </message>
    <message>
        <source>OK: Accepts the displayed alarm time and date settings.</source>
        <translation>OK : Accepte l&apos;heure et la date d&apos;alarme affichées.</translation>
    </message>
    <message>
        <source>No Alarm: Remove or set no alarm for the current memo.</source>
        <translation>Retirer : Retire l&apos;alarme du mémo ou n&apos;en règle aucune.</translation>
    </message>
    <message>
        <source>Exit: Leaves the Set Alarm form,  no changes will be made.</source>
        <translation>Sortir : Ferme la fenêtre Régler l&apos;alarme,  rien n&apos;est changé.</translation>
    </message>
    <message>
        <source>Now: Displays the current date &amp; time for the computer.</source>
        <translation>Il est : Affiche la date et l&apos;heure de l&apos;ordinateur.</translation>
    </message>
    <message>
        <source>Alarm Time: Shows the time for the alarm.</source>
        <translation>Heure d&apos;alarme : Affiche l&apos;heure de l&apos;alarme.</translation>
    </message>
    <message>
        <source>Alarm Date: Date options for the alarm.</source>
        <translation>Date d&apos;alarme : Quand l&apos;alarme sonne.</translation>
    </message>
    <message>
        <source>Today/Next Occurrence: The alarm memo will appear the next time the &apos;Alarm Time&apos; happens.</source>
        <translation>Aujourd&apos;hui/Demain : Le mémo apparaît la prochaine fois que l&apos;« Heure d&apos;alarme » arrive.</translation>
    </message>
    <message>
        <source>Everyday: The alarm memo will display every day at the &apos;Alarm Time&apos;.</source>
        <translation>Tous les jours : Le mémo apparaît chaque jour à l&apos;« Heure d&apos;alarme ».</translation>
    </message>
    <message>
        <source>Other: Enter the desired date in the box on the bottom, the present date will be displayed as the default.  Use the same format.</source>
        <translation>Autre : Saisissez la date dans la case du bas ; la date du jour y est proposée.  Gardez la même forme.</translation>
    </message>
    <message>
        <source>Set Alarm Help</source>
        <translation>Aide sur l&apos;alarme</translation>
    </message>
    <message>
        <source>Set Alarm</source>
        <translation>Régler l&apos;alarme</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Set the alarm shown and close</source>
        <translation>Régler l&apos;alarme affichée et fermer</translation>
    </message>
    <message>
        <source>No Alarm</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove the alarm and close</source>
        <translation>Retirer l&apos;alarme et fermer</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Show help</source>
        <translation>Afficher l&apos;aide</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sortir</translation>
    </message>
    <message>
        <source>Close without changing the alarm</source>
        <translation>Fermer sans changer l&apos;alarme</translation>
    </message>
    <message>
        <source>       OK   No Alarm   Help       Exit</source>
        <translation>       OK     Retirer     Aide     Sortir</translation>
    </message>
    <message>
        <source>Now:</source>
        <translation>Il est :</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>Heure d&apos;alarme</translation>
    </message>
    <message>
        <source>Alarm Date</source>
        <translation>Date d&apos;alarme</translation>
    </message>
    <message>
        <source>Today/Next occurrence</source>
        <translation>Aujourd&apos;hui/Demain</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Tous les jours</translation>
    </message>
    <message>
        <source>Other (Specify Below)</source>
        <translation>Autre (à préciser en bas)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Norvane&apos;s --autostart takes on, off or nothing, and no other arguments: </source>
        <translation>L&apos;option --autostart de Norvane prend on, off ou rien, et aucun autre argument : </translation>
    </message>
    <message>
        <source>Memos and messages for the people who share this computer.
Norvane keeps its data files, Memos.dat and Book.dat, in the current folder.</source>
        <translation>Mémos et messages pour les personnes qui partagent cet ordinateur.
Norvane garde ses fichiers de données, Memos.dat et Book.dat, dans le dossier courant.</translation>
    </message>
    <message>
        <source>Keep the data files in /var/lib/norvane, which the members of the group norvane share, when this login may write there; otherwise in $XDG_DATA_HOME/norvane (~/.local/share/norvane when XDG_DATA_HOME is not set), created when missing, instead of the current folder. The desktop menu&apos;s entry starts Norvane this way.</source>
        <translation>Garder les fichiers de données dans /var/lib/norvane, que partagent les membres du groupe norvane, si cette session peut y écrire ; sinon dans $XDG_DATA_HOME/norvane (~/.local/share/norvane si XDG_DATA_HOME n&apos;est pas défini), créé s&apos;il manque, au lieu du dossier courant. L&apos;entrée du menu du bureau lance Norvane ainsi.</translation>
    </message>
    <message>
        <source>Keep the data files in DIR, created when missing, instead of the current folder.</source>
        <translation>Garder les fichiers de données dans DIR, créé s&apos;il manque, au lieu du dossier courant.</translation>
    </message>
    <message>
        <source>--autostart on starts Norvane at login, as the desktop menu&apos;s entry does; --autostart off no longer; --autostart alone says which holds. Needs no display.</source>
        <translation>--autostart on lance Norvane à l&apos;ouverture de session, comme l&apos;entrée du menu du bureau ; --autostart off ne le lance plus ; --autostart seul dit ce qui est en place. Sans besoin d&apos;écran.</translation>
    </message>
    <message>
        <source>Norvane: </source>
        <translation>Norvane : </translation>
    </message>
    <message>
        <source>Norvane takes no arguments besides its options: </source>
        <translation>Norvane ne prend aucun argument en dehors de ses options : </translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
</context>
<context>
    <name>NotePad</name>
    <message>
        <source>Not Entering a Memo or Viewing Memos, thus can not attach an alarm!</source>
        <translation>Vous n&apos;écrivez ni ne lisez de mémo : impossible de régler une alarme !</translation>
    </message>
    <message>
        <source>Alarm not settable!</source>
        <translation>Alarme impossible !</translation>
    </message>
    <message>
        <source>There is an invalid alarm in memo number %1 fix as soon as possible!</source>
        <translation>Le mémo numéro %1 a une alarme non valable, corrigez-la dès que possible !</translation>
    </message>
    <message>
        <source>Invalid Alarm</source>
        <translation>Alarme non valable</translation>
    </message>
    <message>
        <source>There is an Alarm Memo for %1!</source>
        <translation>Un mémo d&apos;alarme pour %1 est arrivé !</translation>
    </message>
    <message>
        <source>Incoming Alarm Memo!</source>
        <translation>Mémo d&apos;alarme !</translation>
    </message>
    <message>
        <source>Incorrect password, Click OK then enter the correct password when prompted</source>
        <translation>Mot de passe incorrect. Cliquez sur OK, puis saisissez le bon mot de passe quand il est demandé</translation>
    </message>
    <message>
        <source>Incorrect password</source>
        <translation>Mot de passe incorrect</translation>
    </message>
    <message>
        <source>The Alarm Memo for %1 can not be shown because of an incorrect password!<byte value="xd"/>
  Switching back to Memo Input Mode.</source>
        <translation>Le mémo d&apos;alarme pour %1 ne peut pas être affiché : mot de passe incorrect !<byte value="xd"/>
  Retour à la saisie des mémos.</translation>
    </message>
    <message>
        <source>Alarm memo not shown!</source>
        <translation>Mémo d&apos;alarme non affiché !</translation>
    </message>
    <message>
        <source>The Alarm Memo is displayed, Click OK when done viewing</source>
        <translation>Le mémo d&apos;alarme est affiché. Cliquez sur OK quand vous l&apos;avez lu</translation>
    </message>
    <message>
        <source>Alarm Memo Displayed!</source>
        <translation>Mémo d&apos;alarme affiché !</translation>
    </message>
    <message>
        <source>Norvane: A powerful memo/note system. Displayed user is shown in the &apos;User/Memo to:&apos; box.</source>
        <translation>Norvane : un système de mémos et de notes complet. L&apos;utilisateur affiché figure dans la case « Pour : ».</translation>
    </message>
    <message>
        <source>Update: Updates changes to the present memo during viewing.</source>
        <translation>Modifier : Enregistre, pendant la lecture, les changements du mémo affiché.</translation>
    </message>
    <message>
        <source>Delete: Remove the current memo.</source>
        <translation>Effacer : Efface le mémo affiché.</translation>
    </message>
    <message>
        <source>Print: Prints the current memo in text form.</source>
        <translation>Imprimer : Imprime le mémo affiché sous forme de texte.</translation>
    </message>
    <message>
        <source>Find: Search for specified text within the memos.</source>
        <translation>Chercher : Cherche un texte dans les mémos.</translation>
    </message>
    <message>
        <source>Alarm: Attach an alarm to the shown Memo.</source>
        <translation>Alarme : Règle une alarme pour le mémo affiché.</translation>
    </message>
    <message>
        <source>Exit: Quit Norvane.</source>
        <translation>Sortir : Quitte Norvane.</translation>
    </message>
    <message>
        <source>Make New Memo: Set Norvane to receive a new memo.</source>
        <translation>Nouveau mémo : Norvane reçoit un nouveau mémo.</translation>
    </message>
    <message>
        <source>Finished Save: Saved the New Memo from above.</source>
        <translation>Fini/Enregistrer : Enregistre le nouveau mémo écrit au-dessus.</translation>
    </message>
    <message>
        <source>View Memos: Enter Memo Viewing mode.</source>
        <translation>Lire les mémos : Passe à la lecture des mémos.</translation>
    </message>
    <message>
        <source>Stop View: Leave Memo Viewing mode.</source>
        <translation>Fin de lecture : Quitte la lecture des mémos.</translation>
    </message>
    <message>
        <source>User/Memo to: The drop down list is supplied by the presently saved users.</source>
        <translation>Pour : La liste déroulante contient les utilisateurs enregistrés.</translation>
    </message>
    <message>
        <source>From/About: Optional additional information for the memo.</source>
        <translation>De/Objet : Précisions facultatives sur le mémo.</translation>
    </message>
    <message>
        <source>The scroll bar at the bottom moves through the displayed user&apos;s memos while viewing.</source>
        <translation>Pendant la lecture, la barre du bas fait défiler les mémos de l&apos;utilisateur affiché.</translation>
    </message>
    <message>
        <source>Menu Options:</source>
        <translation>Les menus :</translation>
    </message>
    <message>
        <source>File: Text and full graphic {Print Memo(Graphic)} printing of memo.</source>
        <translation>Fichier : Impression du mémo en texte ou en image {Imprimer le mémo (image)}.</translation>
    </message>
    <message>
        <source>Edit: Standard edit commands.</source>
        <translation>Édition : Les commandes d&apos;édition habituelles.</translation>
    </message>
    <message>
        <source>Users: Add, Delete users. Also, set a password for the displayed &apos;User&apos;.</source>
        <translation>Utilisateurs : Ajouter et supprimer des utilisateurs. Aussi, définir un mot de passe pour l&apos;« utilisateur » affiché.</translation>
    </message>
    <message>
        <source>Memos: Menu versions of memo operations.</source>
        <translation>Mémos : Les commandes des mémos, en menu.</translation>
    </message>
    <message>
        <source>More help available in main help or &apos;Norvane.txt&apos;.</source>
        <translation>Plus d&apos;aide dans l&apos;aide principale ou dans « Norvane.txt ».</translation>
    </message>
    <message>
        <source>Norvane Help</source>
        <translation>Aide de Norvane</translation>
    </message>
    <message>
        <source>Norvane v2</source>
        <translation>Norvane v2</translation>
    </message>
    <message>
        <source>This program is an easy to use memo pad &amp; messaging system.</source>
        <translation>Ce programme est un bloc-notes et une messagerie simples à utiliser.</translation>
    </message>
    <message>
        <source>About the Norvane Program</source>
        <translation>À propos de Norvane</translation>
    </message>
    <message>
        <source>Memo number %1 cannot be read.<byte value="xd"/>
</source>
        <translation>Le mémo numéro %1 ne peut pas être lu.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Memo No. %1 0f %2 For %3</source>
        <translation>Mémo n° %1 sur %2 pour %3</translation>
    </message>
    <message>
        <source> (To All)</source>
        <translation> (À All)</translation>
    </message>
    <message>
        <source>No Memos to this user!</source>
        <translation>Aucun mémo pour cet utilisateur !</translation>
    </message>
    <message>
        <source>Message Time And Date</source>
        <translation>Heure et date du message</translation>
    </message>
    <message>
        <source>No Memos Yet</source>
        <translation>Pas encore de mémo</translation>
    </message>
    <message>
        <source>Memo to: %1<byte value="xd"/>
Memo From/About: %2<byte value="xd"/>
</source>
        <translation>Mémo pour : %1<byte value="xd"/>
Mémo de/objet : %2<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Can only &apos;Find&apos; while Viewing Memos</source>
        <translation>« Chercher » ne fonctionne qu&apos;en lisant les mémos</translation>
    </message>
    <message>
        <source>No Memos</source>
        <translation>Aucun mémo</translation>
    </message>
    <message>
        <source>Enter Text for which to search.</source>
        <translation>Saisissez le texte à chercher.</translation>
    </message>
    <message>
        <source>Enter Text for search</source>
        <translation>Texte à chercher</translation>
    </message>
    <message>
        <source>Displayed is Memo number  %1 containing the Text &apos;%2&apos;
<byte value="xd"/>Would you like to find the next memo containing this Text?</source>
        <translation>Voici le mémo numéro  %1, qui contient le texte « %2 »
<byte value="xd"/>Voulez-vous chercher le mémo suivant qui contient ce texte ?</translation>
    </message>
    <message>
        <source>Memo found,  Find next?</source>
        <translation>Mémo trouvé,  chercher le suivant ?</translation>
    </message>
    <message>
        <source>No records found containing the Text &apos;%1&apos;</source>
        <translation>Aucun mémo ne contient le texte « %1 »</translation>
    </message>
    <message>
        <source>No Records Found.</source>
        <translation>Rien trouvé.</translation>
    </message>
    <message>
        <source>No further memos found containing the Text &apos;%1&apos;</source>
        <translation>Aucun autre mémo ne contient le texte « %1 »</translation>
    </message>
    <message>
        <source>No Further Memos Found.</source>
        <translation>Pas d&apos;autre mémo trouvé.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Store the changes of the memo shown</source>
        <translation>Enregistrer les changements du mémo affiché</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Delete the memo shown</source>
        <translation>Effacer le mémo affiché</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print the memo</source>
        <translation>Imprimer le mémo</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Chercher</translation>
    </message>
    <message>
        <source>Find memos containing a text</source>
        <translation>Chercher les mémos qui contiennent un texte</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Set an alarm for the memo</source>
        <translation>Régler une alarme pour le mémo</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Show help</source>
        <translation>Afficher l&apos;aide</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sortir</translation>
    </message>
    <message>
        <source>Quit Norvane</source>
        <translation>Quitter Norvane</translation>
    </message>
    <message>
        <source>MemoTime And Date</source>
        <translation>Heure et date du mémo</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Mémo</translation>
    </message>
    <message>
        <source>Message No.</source>
        <translation>Message n°</translation>
    </message>
    <message>
        <source>Memo browser</source>
        <translation>Parcourir les mémos</translation>
    </message>
    <message>
        <source>Moves through the memos one at a time</source>
        <translation>Passe d&apos;un mémo à l&apos;autre</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Print Memo(Text Only)</source>
        <translation>&amp;Imprimer le mémo (texte seul)</translation>
    </message>
    <message>
        <source>Print &amp;Memo(Graphic)</source>
        <translation>Imprimer le &amp;mémo (image)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit  </source>
        <translation>&amp;Édition  </translation>
    </message>
    <message>
        <source>Cu&amp;t from Memo</source>
        <translation>Co&amp;uper du mémo</translation>
    </message>
    <message>
        <source>&amp;Copy Memo</source>
        <translation>&amp;Copier le mémo</translation>
    </message>
    <message>
        <source>&amp;Paste to Memo</source>
        <translation>C&amp;oller dans le mémo</translation>
    </message>
    <message>
        <source>&amp;Users</source>
        <translation>&amp;Utilisateurs</translation>
    </message>
    <message>
        <source>&amp;Add New User</source>
        <translation>&amp;Ajouter un utilisateur</translation>
    </message>
    <message>
        <source>&amp;Delete User</source>
        <translation>&amp;Supprimer un utilisateur</translation>
    </message>
    <message>
        <source>Set &amp;Password for Present User</source>
        <translation>Définir le &amp;mot de passe de l&apos;utilisateur affiché</translation>
    </message>
    <message>
        <source>&amp;Memos</source>
        <translation>&amp;Mémos</translation>
    </message>
    <message>
        <source>&amp;Make New Memo/Finished/Save</source>
        <translation>&amp;Nouveau mémo/Fini/Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Delete Memo</source>
        <translation>&amp;Effacer le mémo</translation>
    </message>
    <message>
        <source>F&amp;ind</source>
        <translation>&amp;Chercher</translation>
    </message>
    <message>
        <source>&amp;View Memos/Stop View</source>
        <translation>&amp;Lire les mémos/Fin de lecture</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>&amp;Basic Help</source>
        <translation>&amp;Aide rapide</translation>
    </message>
    <message>
        <source>Adding New Memo Number %1!</source>
        <translation>Nouveau mémo numéro %1 !</translation>
    </message>
    <message>
        <source>Click &apos;Alarm&apos; to set an alarm for this Memo</source>
        <translation>Cliquez sur « Alarme » pour régler une alarme</translation>
    </message>
    <message>
        <source>%1 New Memos!</source>
        <translation>%1 nouveaux mémos !</translation>
    </message>
    <message>
        <source>Insufficient information in the present Memo, it will not be saved</source>
        <translation>Le mémo contient trop peu, il ne sera pas enregistré</translation>
    </message>
    <message>
        <source>The most recent &apos;Add&apos; record failed<byte value="xd"/>
</source>
        <translation>Le nouveau mémo n&apos;a pas pu être enregistré<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Memo saved</source>
        <translation>Mémo enregistré</translation>
    </message>
    <message>
        <source>Norvane could not read every record; it goes on with those it read.<byte value="xd"/>
</source>
        <translation>Norvane n&apos;a pas pu lire tous les enregistrements ; il continue avec ceux qu&apos;il a lus.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Norvane&apos;s data folder is on a %1 file system, which keeps its locks to this computer: a copy of Norvane on another computer could overwrite changes made here.</source>
        <translation>Le dossier de données de Norvane est sur un système de fichiers %1, dont les verrous restent propres à cet ordinateur : un Norvane sur un autre ordinateur pourrait écraser les changements faits ici.</translation>
    </message>
    <message>
        <source>New memo</source>
        <translation>Nouveau mémo</translation>
    </message>
    <message>
        <source>%1 To %2, %3. %4</source>
        <translation>%1 Pour %2, %3. %4</translation>
    </message>
    <message>
        <source>Viewing memos</source>
        <translation>Lecture des mémos</translation>
    </message>
    <message>
        <source>Memo input mode</source>
        <translation>Saisie des mémos</translation>
    </message>
    <message>
        <source>Norvane goes on, but nothing can be stored there until this is mended.</source>
        <translation>Norvane continue, mais ne peut rien y enregistrer tant que ce n&apos;est pas réparé.</translation>
    </message>
    <message>
        <source>Do you wish to quit Norvane</source>
        <translation>Voulez-vous quitter Norvane</translation>
    </message>
    <message>
        <source>Quitting Norvane</source>
        <translation>Quitter Norvane</translation>
    </message>
    <message>
        <source>New Memo is being added, do you wish to save it?</source>
        <translation>Un nouveau mémo est en cours. Voulez-vous l&apos;enregistrer ?</translation>
    </message>
    <message>
        <source>Adding Memo?</source>
        <translation>Enregistrer le mémo ?</translation>
    </message>
    <message>
        <source>The most recent change record failed</source>
        <translation>Le dernier changement n&apos;a pas pu être enregistré</translation>
    </message>
    <message>
        <source>The memo could not be deleted; every memo is kept as it was.<byte value="xd"/>
</source>
        <translation>Le mémo n&apos;a pas pu être effacé ; tous les mémos restent tels quels.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>This memo was changed or deleted by another copy of Norvane. It is shown again as it is now.</source>
        <translation>Ce mémo a été changé ou effacé par un autre Norvane. Il est affiché à nouveau tel qu&apos;il est.</translation>
    </message>
    <message>
        <source>Update cancelled, only possible while Viewing Memos</source>
        <translation>Modification annulée : possible seulement en lisant les mémos</translation>
    </message>
    <message>
        <source>Insufficient information in the present record, it will not be saved</source>
        <translation>Le mémo contient trop peu, la modification ne sera pas enregistrée</translation>
    </message>
    <message>
        <source>Memo updated!</source>
        <translation>Mémo modifié !</translation>
    </message>
    <message>
        <source>Update Successful</source>
        <translation>Modification réussie</translation>
    </message>
    <message>
        <source>Can&apos;t delete unless Viewing Memos</source>
        <translation>Effacer n&apos;est possible qu&apos;en lisant les mémos</translation>
    </message>
    <message>
        <source>Are you sure you wish to delete this memo?</source>
        <translation>Voulez-vous vraiment effacer ce mémo ?</translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation>Effacer ?</translation>
    </message>
    <message>
        <source>No Memos yet, so no Delete!</source>
        <translation>Pas encore de mémo, donc rien à effacer !</translation>
    </message>
    <message>
        <source>This memo was left to &apos;All&apos; users, not &apos;%1&apos;, delete it anyway?</source>
        <translation>Ce mémo est adressé à « All », pas à « %1 ». L&apos;effacer quand même ?</translation>
    </message>
    <message>
        <source>Not Your Memo, Delete Anyway?</source>
        <translation>Pas votre mémo. L&apos;effacer quand même ?</translation>
    </message>
    <message>
        <source>Memo deleted</source>
        <translation>Mémo effacé</translation>
    </message>
    <message>
        <source>The memo was deleted, but the disk did not confirm it.<byte value="xd"/>
</source>
        <translation>Le mémo a été effacé, mais le disque ne l&apos;a pas confirmé.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The memo file cannot be opened again; no memos can be shown.<byte value="xd"/>
</source>
        <translation>Le fichier des mémos ne peut pas être rouvert ; aucun mémo ne peut être affiché.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>How many copies do you want to print?</source>
        <translation>Combien d&apos;exemplaires voulez-vous imprimer ?</translation>
    </message>
    <message>
        <source>Printed with Norvane v2</source>
        <translation>Imprimé avec Norvane v2</translation>
    </message>
    <message>
        <source>No printer is available.<byte value="xd"/>
Save the print as a PDF file instead?</source>
        <translation>Aucune imprimante n&apos;est disponible.<byte value="xd"/>
Enregistrer plutôt l&apos;impression en fichier PDF ?</translation>
    </message>
    <message>
        <source>Printing to &quot;%1&quot; failed.<byte value="xd"/>
%2</source>
        <translation>L&apos;impression sur « %1 » a échoué.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Save as PDF File</source>
        <translation>Enregistrer en fichier PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Memo.pdf</source>
        <translation>Memo.pdf</translation>
    </message>
    <message>
        <source>Message to: %1</source>
        <translation>Message pour : %1</translation>
    </message>
    <message>
        <source>From/About: %1</source>
        <translation>De/Objet : %1</translation>
    </message>
    <message>
        <source>Saved as PDF file %1</source>
        <translation>Enregistré en fichier PDF %1</translation>
    </message>
    <message>
        <source>Incorrect Password, Access Denied</source>
        <translation>Mot de passe incorrect, accès refusé</translation>
    </message>
    <message>
        <source>Incorrect Password</source>
        <translation>Mot de passe incorrect</translation>
    </message>
    <message>
        <source>Input Password for &apos;%1&apos;</source>
        <translation>Saisissez le mot de passe de « %1 »</translation>
    </message>
    <message>
        <source>Invalid Password</source>
        <translation>Mot de passe non valable</translation>
    </message>
    <message>
        <source>Can&apos;t set a password for &apos;All&apos;</source>
        <translation>« All » ne peut pas avoir de mot de passe</translation>
    </message>
    <message>
        <source>No Password for &apos;All&apos;</source>
        <translation>Pas de mot de passe pour « All »</translation>
    </message>
    <message>
        <source>User not found, can&apos;t set password!</source>
        <translation>Utilisateur introuvable, mot de passe non défini !</translation>
    </message>
    <message>
        <source>Password Cancelled. User not registered!</source>
        <translation>Mot de passe annulé. Utilisateur non inscrit !</translation>
    </message>
    <message>
        <source>Verification Failed, Password not set!</source>
        <translation>Les saisies diffèrent, mot de passe non défini !</translation>
    </message>
    <message>
        <source>Enter Existing Password</source>
        <translation>Saisissez le mot de passe actuel</translation>
    </message>
    <message>
        <source>Verification Failed, Password not changed!</source>
        <translation>Les saisies diffèrent, mot de passe non changé !</translation>
    </message>
    <message>
        <source>Enter New Password</source>
        <translation>Saisissez le nouveau mot de passe</translation>
    </message>
    <message>
        <source>ReEnter Password to Verify</source>
        <translation>Saisissez-le à nouveau pour vérifier</translation>
    </message>
    <message>
        <source>Password removed for %1</source>
        <translation>Mot de passe de %1 retiré</translation>
    </message>
    <message>
        <source>Password set for %1</source>
        <translation>Mot de passe de %1 défini</translation>
    </message>
    <message>
        <source>The password was not changed; Book.dat is as it was.<byte value="xd"/>
</source>
        <translation>Le mot de passe n&apos;a pas été changé ; Book.dat est resté tel quel.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Hashing it failed, most likely for want of memory.</source>
        <translation>Le calcul de son empreinte a échoué, sans doute faute de mémoire.</translation>
    </message>
    <message>
        <source>What name do you wish to Add?</source>
        <translation>Quel nom voulez-vous ajouter ?</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>There is already &apos;All&apos; can&apos;t add another &apos;All&apos;</source>
        <translation>« All » existe déjà, impossible d&apos;en ajouter un autre</translation>
    </message>
    <message>
        <source>Can&apos;t add &apos;All&apos;</source>
        <translation>Impossible d&apos;ajouter « All »</translation>
    </message>
    <message>
        <source>There is already a User with this name, try another name or push cancel to exit!</source>
        <translation>Un utilisateur porte déjà ce nom. Essayez un autre nom, ou annulez pour sortir !</translation>
    </message>
    <message>
        <source>Name already exists!</source>
        <translation>Ce nom existe déjà !</translation>
    </message>
    <message>
        <source>The user was not added; Book.dat is as it was.<byte value="xd"/>
</source>
        <translation>L&apos;utilisateur n&apos;a pas été ajouté ; Book.dat est resté tel quel.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>User %1 added</source>
        <translation>Utilisateur %1 ajouté</translation>
    </message>
    <message>
        <source>Can&apos;t delete &apos;All&apos; from User list!</source>
        <translation>« All » ne peut pas être retiré de la liste des utilisateurs !</translation>
    </message>
    <message>
        <source>Can&apos;t delete&apos;All&apos;</source>
        <translation>Impossible de supprimer « All »</translation>
    </message>
    <message>
        <source>Are you sure you want to delete user &apos;%1&apos;?</source>
        <translation>Voulez-vous vraiment supprimer l&apos;utilisateur « %1 » ?</translation>
    </message>
    <message>
        <source>Delete User?</source>
        <translation>Supprimer l&apos;utilisateur ?</translation>
    </message>
    <message>
        <source>The user was not deleted; Book.dat is as it was.<byte value="xd"/>
</source>
        <translation>L&apos;utilisateur n&apos;a pas été supprimé ; Book.dat est resté tel quel.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The user file cannot be opened again; no users can be listed.<byte value="xd"/>
</source>
        <translation>Le fichier des utilisateurs ne peut pas être rouvert ; aucun utilisateur ne peut être listé.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The user was deleted, but the disk did not confirm it.<byte value="xd"/>
</source>
        <translation>L&apos;utilisateur a été supprimé, mais le disque ne l&apos;a pas confirmé.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>User %1 deleted</source>
        <translation>Utilisateur %1 supprimé</translation>
    </message>
    <message>
        <source>Norvane could not store the memo being written: %1</source>
        <translation>Norvane n&apos;a pas pu enregistrer le mémo en cours : %1</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>The Alarm Memo is in the Norvane window; click the alarm&apos;s notice to bring it up. Click OK when done viewing</source>
        <translation>Le mémo d&apos;alarme est dans la fenêtre de Norvane ; cliquez sur la notification de l&apos;alarme pour l&apos;afficher. Cliquez sur OK quand vous l&apos;avez lu</translation>
    </message>
</context>
<context>
    <name>Printer</name>
    <message>
        <source>No document was started.</source>
        <translation>Aucun document n&apos;a été commencé.</translation>
    </message>
</context>
<context>
    <name>QtPrinter</name>
    <message>
        <source>The printer could not be opened.</source>
        <translation>L&apos;imprimante n&apos;a pas pu être ouverte.</translation>
    </message>
    <message>
        <source>The file could not be opened for writing.</source>
        <translation>Le fichier n&apos;a pas pu être ouvert en écriture.</translation>
    </message>
    <message>
        <source>The printer refused a new page.</source>
        <translation>L&apos;imprimante a refusé une nouvelle page.</translation>
    </message>
    <message>
        <source>The document could not be finished.</source>
        <translation>Le document n&apos;a pas pu être terminé.</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>%1: cannot be written to disk (%2)</source>
        <translation>%1 : écriture sur le disque impossible (%2)</translation>
    </message>
    <message>
        <source>%1 cannot be replaced (%2)</source>
        <translation>%1 ne peut pas être remplacé (%2)</translation>
    </message>
    <message>
        <source>%1: the disk did not confirm the change (%2)</source>
        <translation>%1 : le disque n&apos;a pas confirmé le changement (%2)</translation>
    </message>
    <message>
        <source>%1 cannot be opened (%2)</source>
        <translation>%1 ne peut pas être ouvert (%2)</translation>
    </message>
    <message>
        <source>%1: cannot be rewritten (%2)</source>
        <translation>%1 : réécriture impossible (%2)</translation>
    </message>
    <message>
        <source>%1 is not open</source>
        <translation>%1 n&apos;est pas ouvert</translation>
    </message>
    <message>
        <source>%1: cannot be changed in the middle of a read of it</source>
        <translation>%1 : ne peut pas être changé pendant qu&apos;il est lu</translation>
    </message>
    <message>
        <source>%1: cannot be held (it keeps being replaced)</source>
        <translation>%1 : ne peut pas être tenu (il est sans cesse remplacé)</translation>
    </message>
    <message>
        <source>%1 is a link, which Norvane does not follow in a folder that others may write.</source>
        <translation>%1 est un lien, que Norvane ne suit pas dans un dossier où d&apos;autres peuvent écrire.</translation>
    </message>
    <message>
        <source>%1 holds more than 32,767 records. Norvane shows its first 32,767 records and writes nothing to it, since a later deletion would drop the rest.</source>
        <translation>%1 contient plus de 32 767 enregistrements. Norvane affiche les 32 767 premiers et n&apos;y écrit rien, car une suppression ultérieure perdrait le reste.</translation>
    </message>
    <message>
        <source>%1: cannot be opened or created (it is a link to a file that does not exist)</source>
        <translation>%1 : ne peut être ni ouvert ni créé (c&apos;est un lien vers un fichier qui n&apos;existe pas)</translation>
    </message>
    <message>
        <source>%1: cannot be opened, it is not a plain file</source>
        <translation>%1 : ne peut pas être ouvert, ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1 was created, but the disk did not confirm it (%2).</source>
        <translation>%1 a été créé, mais le disque ne l&apos;a pas confirmé (%2).</translation>
    </message>
    <message>
        <source>%1 cannot be locked (%2): this copy of Norvane works on it as if it were the only one.</source>
        <translation>%1 ne peut pas être verrouillé (%2) : ce Norvane y travaille comme s&apos;il était le seul.</translation>
    </message>
    <message>
        <source>%1 is not a file and cannot be used; remove it. Until then no record of %2 can be rewritten.</source>
        <translation>%1 n&apos;est pas un fichier et ne peut pas servir ; retirez-le. D&apos;ici là, aucun enregistrement de %2 ne peut être réécrit.</translation>
    </message>
    <message>
        <source>%1 is not a file and cannot be used; remove it. Until then nothing can be deleted from %2.</source>
        <translation>%1 n&apos;est pas un fichier et ne peut pas servir ; retirez-le. D&apos;ici là, rien ne peut être supprimé de %2.</translation>
    </message>
    <message>
        <source>%1: %2 (%3). Norvane changes nothing in %1 until it can.</source>
        <translation>%1 : %2 (%3). Norvane ne change rien à %1 tant que ce n&apos;est pas possible.</translation>
    </message>
    <message>
        <source>%1 cannot be used (%2), nor moved aside to %3</source>
        <translation>%1 ne peut pas servir (%2), ni être mis de côté en %3</translation>
    </message>
    <message>
        <source>%1 could not be used to finish an interrupted change of %2 (%3), so it was moved aside to %4 and %2 was left as it is.</source>
        <translation>%1 n&apos;a pas permis de finir un changement interrompu de %2 (%3) ; il a donc été mis de côté en %4 et %2 est resté tel quel.</translation>
    </message>
    <message>
        <source>%1 cannot be looked at</source>
        <translation>%1 ne peut pas être examiné</translation>
    </message>
    <message>
        <source>it is a link</source>
        <translation>c&apos;est un lien</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>il ne peut pas être lu : %1</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it belongs to another account</source>
        <translation>il appartient à un autre compte</translation>
    </message>
    <message>
        <source>it is cut short</source>
        <translation>il est tronqué</translation>
    </message>
    <message>
        <source>it is too large</source>
        <translation>il est trop grand</translation>
    </message>
    <message>
        <source>it is damaged</source>
        <translation>il est abîmé</translation>
    </message>
    <message>
        <source>it names record %1, past the end of %2</source>
        <translation>il désigne l&apos;enregistrement %1, après la fin de %2</translation>
    </message>
    <message>
        <source>a record left half written cannot be read</source>
        <translation>un enregistrement à moitié écrit ne peut pas être lu</translation>
    </message>
    <message>
        <source>a record left half written cannot be put back</source>
        <translation>un enregistrement à moitié écrit ne peut pas être remis en place</translation>
    </message>
    <message>
        <source>%1, done with, cannot be removed</source>
        <translation>%1 ne sert plus, mais ne peut pas être retiré</translation>
    </message>
    <message>
        <source>%1: no record %2</source>
        <translation>%1 : pas d&apos;enregistrement %2</translation>
    </message>
    <message>
        <source>%1: cannot be read (%2)</source>
        <translation>%1 : lecture impossible (%2)</translation>
    </message>
    <message>
        <source>%1 is full: it holds 32,767 records, the most it can hold.</source>
        <translation>%1 est plein : il contient 32 767 enregistrements, le maximum.</translation>
    </message>
    <message>
        <source>%1: record %2 cannot be read (%3)</source>
        <translation>%1 : l&apos;enregistrement %2 ne peut pas être lu (%3)</translation>
    </message>
    <message>
        <source>the file ends before it</source>
        <translation>le fichier finit avant</translation>
    </message>
    <message>
        <source>cannot be opened or created</source>
        <translation>ne peut être ni ouvert ni créé</translation>
    </message>
    <message>
        <source>cannot be written</source>
        <translation>écriture impossible</translation>
    </message>
    <message>
        <source>cannot be locked</source>
        <translation>ne peut pas être verrouillé</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>lecture impossible</translation>
    </message>
    <message>
        <source>cannot be made readable by the folder&apos;s group</source>
        <translation>ne peut pas être rendu lisible par le groupe du dossier</translation>
    </message>
    <message>
        <source>%1 is in use by another program; nothing was changed.</source>
        <translation>%1 est utilisé par un autre programme ; rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>%1 is no longer in its folder (another program removed or replaced it); nothing was written.</source>
        <translation>%1 n&apos;est plus dans son dossier (un autre programme l&apos;a supprimé ou remplacé) ; rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>%1 was replaced by another program while Norvane was changing it; nothing was changed.</source>
        <translation>%1 a été remplacé par un autre programme pendant que Norvane le modifiait ; rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>cannot be opened (it is a link)</source>
        <translation>ne peut être ouvert (c&apos;est un lien)</translation>
    </message>
</context>
<context>
    <name>RunningCopy</name>
    <message>
        <source>: this copy of Norvane opens its own window.</source>
        <translation> : ce Norvane ouvre sa propre fenêtre.</translation>
    </message>
    <message>
        <source>The runtime folder %1 belongs to another user, so no running copy is looked for there</source>
        <translation>Le dossier d&apos;exécution %1 appartient à un autre utilisateur ; aucun Norvane en marche n&apos;y est donc cherché</translation>
    </message>
    <message>
        <source>The runtime folder %1 has mode 0%2, not 0700, so no running copy is looked for there</source>
        <translation>Le dossier d&apos;exécution %1 a les droits 0%2, et non 0700 ; aucun Norvane en marche n&apos;y est donc cherché</translation>
    </message>
    <message>
        <source>No socket can be made at %1</source>
        <translation>Impossible de créer une socket en %1</translation>
    </message>
    <message>
        <source>The copy of Norvane listening at %1 runs as another user</source>
        <translation>Le Norvane qui écoute en %1 tourne sous un autre utilisateur</translation>
    </message>
    <message>
        <source>No socket can be made: %1</source>
        <translation>Impossible de créer une socket : %1</translation>
    </message>
    <message>
        <source>No socket can be made at %1: %2</source>
        <translation>Impossible de créer une socket en %1 : %2</translation>
    </message>
    <message>
        <source>%1 is not a socket of this login and is left as it is</source>
        <translation>%1 n&apos;est pas une socket de cette session et reste tel quel</translation>
    </message>
</context>
<context>
    <name>SessionEnd</name>
    <message>
        <source>Norvane cannot watch for the end of the session: it is watched already.</source>
        <translation>Norvane ne peut pas guetter la fin de la session : elle est déjà guettée.</translation>
    </message>
    <message>
        <source>Norvane cannot watch for the end of the session: %1</source>
        <translation>Norvane ne peut pas guetter la fin de la session : %1</translation>
    </message>
</context>
<context>
    <name>alarmLine</name>
    <message>
        <source>Alarm: %1  %2</source>
        <translation>Alarme : %1  %2</translation>
    </message>
</context>
<context>
    <name>autostart</name>
    <message>
        <source>Norvane starts at login: %1</source>
        <translation>Norvane démarre à l&apos;ouverture de session : %1</translation>
    </message>
    <message>
        <source>Norvane does not start at login: no %1</source>
        <translation>Norvane ne démarre pas à l&apos;ouverture de session : pas de %1</translation>
    </message>
    <message>
        <source>Norvane finds no autostart folder: neither XDG_CONFIG_HOME nor HOME names an absolute folder.</source>
        <translation>Norvane ne trouve pas de dossier de démarrage automatique : ni XDG_CONFIG_HOME ni HOME ne désigne un dossier absolu.</translation>
    </message>
    <message>
        <source>Norvane cannot create the autostart folder %1: %2.</source>
        <translation>Norvane ne peut pas créer le dossier de démarrage automatique %1 : %2.</translation>
    </message>
    <message>
        <source>Norvane cannot write %1: %2.</source>
        <translation>Norvane ne peut pas écrire %1 : %2.</translation>
    </message>
    <message>
        <source>Norvane cannot remove %1: %2.</source>
        <translation>Norvane ne peut pas retirer %1 : %2.</translation>
    </message>
    <message>
        <source>Norvane cannot read %1: %2.</source>
        <translation>Norvane ne peut pas lire %1 : %2.</translation>
    </message>
    <message>
        <source>Norvane does not start at login: %1 turns it off</source>
        <translation>Norvane ne démarre pas à l&apos;ouverture de session : %1 le désactive</translation>
    </message>
</context>
<context>
    <name>caption</name>
    <message>
        <source>Make New Memo</source>
        <translation>Nouveau mémo</translation>
    </message>
    <message>
        <source>Finished/Save</source>
        <translation>Fini/Enregistrer</translation>
    </message>
    <message>
        <source>View Memos</source>
        <translation>Lire les mémos</translation>
    </message>
    <message>
        <source>Stop View</source>
        <translation>Fin de lecture</translation>
    </message>
    <message>
        <source>Click &apos;Make New Memo&apos; to leave a memo.<byte value="xd"/>
Click &apos;View Memos&apos; to view existing memos.</source>
        <translation>Cliquez sur « Nouveau mémo » pour laisser un mémo.<byte value="xd"/>
Cliquez sur « Lire les mémos » pour lire les mémos existants.</translation>
    </message>
    <message>
        <source>Add Memo Mode</source>
        <translation>Saisie des mémos</translation>
    </message>
    <message>
        <source>Alarm Not Set</source>
        <translation>Pas d&apos;alarme</translation>
    </message>
    <message>
        <source>Memo Time And Date</source>
        <translation>Heure et date du mémo</translation>
    </message>
    <message>
        <source>Memo Time and Date</source>
        <translation>Heure et date du mémo</translation>
    </message>
    <message>
        <source>This user was changed or deleted by another copy of Norvane.</source>
        <translation>Cet utilisateur a été changé ou supprimé par un autre Norvane.</translation>
    </message>
    <message>
        <source>The list of users cannot be read.<byte value="xd"/>
</source>
        <translation>La liste des utilisateurs ne peut pas être lue.<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>datafolder</name>
    <message>
        <source>Norvane finds no data folder: neither XDG_DATA_HOME nor HOME names an absolute folder.</source>
        <translation>Norvane ne trouve pas de dossier de données : ni XDG_DATA_HOME ni HOME ne désigne un dossier absolu.</translation>
    </message>
    <message>
        <source>Norvane cannot create its data folder %1: %2.</source>
        <translation>Norvane ne peut pas créer son dossier de données %1 : %2.</translation>
    </message>
    <message>
        <source>Norvane cannot use its data folder %1: %2.</source>
        <translation>Norvane ne peut pas utiliser son dossier de données %1 : %2.</translation>
    </message>
</context>
<context>
    <name>foldersharing</name>
    <message>
        <source>unknown (0x%1)</source>
        <translation>inconnu (0x%1)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Norvane could not change its start at login</source>
        <translation>Norvane n&apos;a pas pu changer son démarrage à l&apos;ouverture de session</translation>
    </message>
    <message>
        <source>Norvane starts at login</source>
        <translation>Norvane démarre à l&apos;ouverture de session</translation>
    </message>
    <message>
        <source>Norvane no longer starts at login</source>
        <translation>Norvane ne démarre plus à l&apos;ouverture de session</translation>
    </message>
</context>
<context>
    <name>printmodule</name>
    <message>
        <source>the default printer</source>
        <translation>l&apos;imprimante par défaut</translation>
    </message>
    <message>
        <source>Norvane&apos;s print support (%1) could not be loaded: %2</source>
        <translation>Le module d&apos;impression de Norvane (%1) n&apos;a pas pu être chargé : %2</translation>
    </message>
    <message>
        <source>it is in none of %1.</source>
        <translation>il n&apos;est dans aucun de %1.</translation>
    </message>
    <message>
        <source>it makes no printer.</source>
        <translation>il ne fournit pas d&apos;imprimante.</translation>
    </message>
</context>
<context>
    <name>spoken</name>
    <message>
        <source>No memo shown</source>
        <translation>Aucun mémo affiché</translation>
    </message>
    <message>
        <source>Memo %1 of %2</source>
        <translation>Mémo %1 sur %2</translation>
    </message>
    <message>
        <source>for %1</source>
        <translation>pour %1</translation>
    </message>
    <message>
        <source>to All</source>
        <translation>à All</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>de %1</translation>
    </message>
</context>
<context>
    <name>windowlayout</name>
    <message>
        <source>      Update  Delete     Print      Find      Alarm     Help     Exit</source>
        <translation>    Modifier Effacer Imprimer Chercher Alarme  Aide  Sortir</translation>
    </message>
    <message>
        <source>User/Memo to:</source>
        <translation>Pour :</translation>
    </message>
    <message>
        <source>From/About:</source>
        <translation>De/Objet :</translation>
    </message>
</context>
</TS>
