/*
 * Resolves a Help item's file name against the application folder and hands the full path to
 * ShowLocation.
 */
#include "housekeeping/help_items.h"

#include "services/app_folder.h"
#include "services/document_host.h"

void ShowHelpFile(const QString& fileName) { ShowLocation(AppFolder::Path(fileName)); }
