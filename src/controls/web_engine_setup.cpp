/*
 * Sets the application attribute the web engine needs before startup.
 */
#include "controls/web_engine_setup.h"

#include <QCoreApplication>

void PrepareWebEngine() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }
