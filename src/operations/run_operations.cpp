// The operation runner.
#include "operations/run_operations.h"

#include "jaws/restart.h"
#include "operations/apply_adaptations.h"
#include "operations/compile_scripts.h"
#include "operations/install_files.h"
#include "operations/install_record.h"
#include "operations/operation_flags.h"
#include "operations/progress.h"
#include "operations/uninstall.h"
#include "platform/ui.h"

namespace zebo {
namespace {

// These error lines are shared by more than one step chain below.
constexpr char kReloadFailed[] = "- Erreur durant le rechargement des scripts par JAWS !\n";
constexpr char kCompileFailed[] = "- Erreur durant la compilation des scripts !\n";
constexpr char kRecordFailed[] = "- Erreur durant l'enregistrement de l'installation !\n";

// The restart phase is shown first. The result of EndOfRunPrompt, which depends on the restart
// check box, decides whether the reload error line is added.
bool ReloadJaws(RunContext& ctx) {
  progress::ShowText(ctx, progress::kRestart);
  return EndOfRunPrompt(ctx.core, ctx.Target(), ctx.restartJaws);
}

}  // namespace

// Each flag bit runs its own chain, in a fixed order: copy, install, removal, uninstall. Inside a
// chain, the else-if steps stop at the first failure, and each failure appends one line. An empty
// summary means every chosen step succeeded.
std::string RunOperationSteps(RunContext& ctx, int32_t operationFlags) {
  std::string summary;
  if (operationFlags & OpCopy) {
    if (!CopyFiles(ctx)) summary += "- Erreur durant la copie des fichiers !\n";
  }
  if (operationFlags & OpInstall) {
    // The record of what the run changes, so that an uninstall can take it back.
    InstallRecorder recorder(ctx.core, ctx.Target().DestinationPath, ctx.package.info.ScriptName);
    // The recorder lives only inside this block. The pointer is set so that the install,
    // adaptation, compile and alias steps record what they change, and it is cleared below before
    // the recorder is destroyed.
    ctx.recorder = &recorder;
    // Copies of replaced files are kept only for install after backup.
    ctx.recordCopies = (operationFlags & OpBackup) != 0;
    std::string failed;
    const bool installed = InstallFiles(ctx, operationFlags & OpBackup);
    if (!installed) {
      failed = "- Erreur durant l'installation des fichiers !\n";
    } else if (!ApplyAdaptations(ctx, 0)) {
      failed = "- Ereur durant l'adaptation du fichier !\n";
    } else if (!CompileScripts(ctx, 0)) {
      failed = kCompileFailed;
    } else if (!UpdateAliases(ctx, 0)) {
      failed = "- Erreur durant la mise \xE0 jour des alias dans le fichier ConfigName.ini !\n";
    }
    ctx.recorder = nullptr;
    // Save runs even after a failed step, so that whatever was already changed stays recorded for
    // an uninstall. A save failure is added after any step error.
    if (!recorder.Save()) failed += kRecordFailed;
    summary += failed;
    // JAWS is reloaded only when every install step and the record's save succeeded.
    if (failed.empty() && !ReloadJaws(ctx)) {
      summary += kReloadFailed;
    }
  }
  if (operationFlags & OpRemoveAdaptations) {
    // This runs the same engine steps as the install, but with 1 instead of 0.
    if (!ApplyAdaptations(ctx, 1)) {
      summary += "- Erreur durant le retrait des commande d'adaptation !\n";
    } else if (!CompileScripts(ctx, 1)) {
      summary += kCompileFailed;
    } else if (!UpdateAliases(ctx, 1)) {
      summary += "- Erreur durant le retrait des alias du fichier ConfiName.ini!\n";
    } else if (!ReloadJaws(ctx)) {
      summary += kReloadFailed;
    }
  }
  if (operationFlags & OpUninstall) {
    // The steps are ordered: without a loaded record nothing runs, and each later step runs only
    // when the previous one returned true.
    Uninstaller uninstall(ctx);
    if (!uninstall.Load()) {
      summary += "- Erreur durant la lecture de l'enregistrement de l'installation !\n";
    } else if (!uninstall.RemoveAdaptations()) {
      summary += "- Erreur durant le retrait des commande d'adaptation !\n";
    } else if (!uninstall.PutFilesBack()) {
      summary += "- Erreur durant la remise en place des fichiers !\n";
    } else if (!uninstall.CompilePutBack()) {
      summary += kCompileFailed;
    } else if (!uninstall.RemoveAliases()) {
      summary += "- Erreur durant le retrait des alias du fichier ConfiName.ini!\n";
    } else if (!uninstall.Finish()) {
      summary += "- Erreur durant la mise \xE0 jour de l'enregistrement de l'installation !\n";
    } else if (!ReloadJaws(ctx)) {
      summary += kReloadFailed;
    }
  }
  return summary;
}

// operationsDone is set to 1 whatever the outcome. Only the cancel button, now labelled "Fermer",
// stays enabled. The returned control is the one given focus: the cancel button on success, the
// step list on error.
int RunOperations(RunContext& ctx, const RunControls& controls, int32_t operationFlags,
                  int32_t& operationsDone) {
  OperationLog& log = ctx.core.log;
  Ui& ui = ctx.core.platform.ui;
  log.StepLine("");
  log.StepLine(
      "*** D\xE9"
      "but des op\xE9rations ");
  // The relabelling happens before the steps run.
  ui.SetText(controls.cancelButton, "Fermer");
  log.LogLine("");
  log.LogLine("*** Begin of process");

  const std::string summary = RunOperationSteps(ctx, operationFlags);
  progress::ShowText(ctx, summary.empty() ? progress::kSucceeded : progress::kFailed);

  operationsDone = 1;
  ui.SetEnabled(controls.nextButton, false);
  ui.SetEnabled(controls.previousButton, false);
  ui.SetEnabled(controls.runButton, false);
  ui.SetEnabled(controls.cancelButton, true);
  log.StepLine("");
  int focus = controls.cancelButton;
  if (summary.empty()) {
    ui.MessageBox("Info",
                  "Toutes les op\xE9rations ont \xE9t\xE9 \xE9"
                  "ffectu\xE9 avec succ\xE9s !",
                  MessageButtons::Ok, MessageIcon::Information);
    log.StepLine(
        "Toutes les op\xE9rations se sont termin\xE9"
        "es avec succ\xE9s ! ");
  } else {
    ui.MessageBox("Erreur",
                  "Des erreurs se sont produites : \n" + summary +
                      "Les scripts risquent de ne pas fonctionner correctement.",
                  MessageButtons::Ok, MessageIcon::Error);
    log.StepLine("Des erreurs se sont produites durant les op\xE9rations !");
    // On error the step list gets focus, so the user lands on the lines that tell what failed.
    focus = controls.stepList;
  }
  ui.SetFocus(focus);
  return focus;
}

}  // namespace zebo
