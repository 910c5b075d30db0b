// The fixed French texts of the JAWS environment, in Windows-1252.
#pragma once

namespace zebo::texts {

inline constexpr const char* kUserSettingsLabel = "Mes param\xE8tres de jaws ";
inline constexpr const char* kSharedSettingsLabel = "Param\xE8tres partag\xE9s de jaws ";
inline constexpr const char* kChosenFolderLabel = "Choix d'un dossier";
inline constexpr const char* kRunningSuffix = " en fonctionnement";
inline constexpr const char* kFrench =
    "Fran\xE7"
    "ais";
inline constexpr const char* kAmerican = "Am\xE9ricain";
inline constexpr const char* kScriptManagerTitle = "Info ZeBo";
inline constexpr const char* kCloseScriptManager = "Veuillez fermer le gestionnaire de script !";
inline constexpr const char* kActiveNextStart =
    "Les modifications seront actives aus prochain lancement de JAWS ";
inline constexpr const char* kAskRestart =
    "L'auteur conseille de recharger Jaws pour que les modifications soient prises en "
    "compte.\nVoulez-vous red\xE9marer Jaws ";
inline constexpr const char* kRestartDeclined = " Rechargement annul\xE9 par l'utilisateur !";
inline constexpr const char* kTakenAtNextStart =
    "Les modifications seront prises en compte au prochain lancement de JAWS !";
inline constexpr const char* kRestarting = "* Relancement de JAWS";
inline constexpr const char* kRestartStep = "* ReStart Jaws ";
inline constexpr const char* kRestartDone =
    " Relance de JAWS effectu\xE9"
    "e !";
inline constexpr const char* kRestartFailed = " Erreur durant la relance de JAWS !";

// The box "Erreur" when an address of the package or of a version file is not opened: this
// line, the address, then the reason on a line of its own.
inline constexpr const char* kAddressNotOpened = "L'adresse n'a pas \xE9t\xE9 ouverte : ";
inline constexpr const char* kAddressNotWeb =
    "Seules les adresses web commen\xE7"
    "ant par http://, https:// ou www. sont ouvertes.";
inline constexpr const char* kAddressUnsafe =
    "Une adresse web ne contient ni espace, ni guillemet, ni caract\xE8re de contr\xF4le.";
inline constexpr const char* kAddressNoHandler = "Aucun programme n'a pu l'ouvrir.";

}  // namespace zebo::texts
