// The fixed texts of the operations, as the step list and the message boxes show them.
#pragma once

namespace zebo::texts {

// A hex escape goes on over every following hex digit. That is why the literal is split after each
// "\xE9" that comes before "c" or "e": otherwise that letter would be read into the escape.
inline constexpr char kNotSelectedInstall[] =
    " Non s\xE9l\xE9"
    "ctionn\xE9 !";
inline constexpr char kNotSelectedCopy[] = " Non s\xE9lectionn\xE9 !";
// Unlike its neighbours, this text carries its own line break.
inline constexpr char kFolderUnreachable[] = " Dossier de destination inacc\xE9ssible !\r\n";
// This text is shown when IsSafeFileName refuses a package file name.
inline constexpr char kUnsafeName[] = "! Nom de fichier refus\xE9, il sortirait du dossier cible !";
// This literal is split for the same hex-escape reason as kNotSelectedInstall.
inline constexpr char kCompileFailed[] =
    "! La compilation a \xE9"
    "chou\xE9"
    "e";
// The text ends with ": " so that its caller can append the cause.
inline constexpr char kBackupFailed[] =
    "! La sauvegarde a \xE9"
    "chou\xE9"
    "e : ";
inline constexpr char kCompileDone[] =
    " Compilation effectu\xE9"
    "e avec succ\xE9s !";

// The lines of the adaptation steps, which the install and the uninstall share.
inline constexpr char kSearchMerge[] = "* Search Merge Default.Jss";
// The uninstall logs kFileToAdapt followed by the source path, and steps kAdaptationTag followed
// by each tag it removes.
inline constexpr char kFileToAdapt[] = "- FileToAdapt ";
inline constexpr char kAdaptationTag[] = " Tatouage des adaptations : ";
inline constexpr char kLoadFailed[] = "! Erreur durant le chargement";
inline constexpr char kSourceUnreachable[] = "! Info, le fichier n'est pas acc\xE9ssible !";
inline constexpr char kAdaptationRemoved[] = " L'adaptation a \xE9t\xE9 retir\xE9 avec succ\xE9s !";
inline constexpr char kSaveFailed[] = "! Erreur durant l'enregistrement";
inline constexpr char kFileSaved[] = " Fichier enregistr\xE9 !";
inline constexpr char kCompileHeading[] = "* Compilation de fichier JSS";
inline constexpr char kFileUnreachable[] = "! Le fichier est inacc\xE9ssible";

// What the uninstall did with each file.
inline constexpr char kCopiedBack[] = " Remis dans son \xE9tat d'avant l'installation";
// Uninstaller picks these texts by the file's state. kDeletedBack is used after a file with no
// "before" is deleted. kAlreadyBack is used for State::Back. kKeptChanged is used for
// State::Changed. kKeptNoCopy is used when the file is still as installed but there is no copy.
// The two failure texts are used when Restore fails.
inline constexpr char kDeletedBack[] = " Supprim\xE9, il n'existait pas avant l'installation";
inline constexpr char kAlreadyBack[] = " D\xE9j\xE0 dans son \xE9tat d'avant l'installation";
inline constexpr char kKeptChanged[] =
    " Conserv\xE9, il a \xE9t\xE9 modifi\xE9 depuis l'installation";
inline constexpr char kKeptNoCopy[] = " Conserv\xE9, il a \xE9t\xE9 remplac\xE9 sans sauvegarde";
inline constexpr char kPutBackFailed[] = "! Erreur durant la remise en place du fichier";
inline constexpr char kDeleteFailed[] = "! Erreur durant la suppression du fichier";

}  // namespace zebo::texts
