#pragma once

#include "config/ControleConfig.h"

class QWidget;

// Shows the configuration's dialogs in order; after each, the control of pJanela it names (objectName)
// gets the focus if it can take it.
void MostraAvisos(QWidget& pJanela, const TAvisos& pAvisos);
