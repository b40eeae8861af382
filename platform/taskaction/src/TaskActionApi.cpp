// The library's exported functions.
#include <new>

#include "ActionWorker.h"
#include "TaskAction.h"
#include "app_log.h"

NS_TA::CNetworkFileAction* TaskAction_CreateNetworkFileAction(const std::string& localPath,
                                                              const std::string& url) {
    NS_TA::CNetworkFileAction* action =
        new (std::nothrow) NS_TA::CNetworkFileAction(localPath, url);
    if (!action) return nullptr;
    action->AddRef();
    action->SetCreatFlag(true);
    return action;
}

void TaskAction_DestroyNetworkFileAction(NS_TA::CNetworkFileAction* action) {
    if (action) action->Release();
}

int TaskAction_ExecAction(NS_TA::CTaskAction* action) {
    if (!action) {
        app_log(0, 3, "TaskAction: ExecAction without an action\n");
        return 0;
    }
    if (action->IsSync()) {
        action->AddRef();
        taskaction::runExec(action);
        taskaction::callReceiver(action->GetCallback(), action);
        action->Release();
        return 1;
    }
    msgThread reportTo = taskaction::ActionWorker::onWorkerThread()
                             ? msgGetThreadByName(ORL_GUI_THREAD_NAME)
                             : msgGetCurrentThread();
    if (!reportTo || !taskaction::ActionWorker::instance().start(action, reportTo)) {
        app_log(0, 3,
                "TaskAction: request type %d not started (no thread to report to, or the library "
                "is stopping)\n",
                action->GetRequestType());
        action->SetTaskActionErrorType(NS_TA::TA_NOT_STARTED);
        return 0;
    }
    return 1;
}

void TaskAction_CancelCallbacks(NS_TA::CTaskActionCallbackBase* receiver) {
    taskaction::ActionWorker* worker = taskaction::ActionWorker::existing();
    if (worker) worker->cancel(receiver);
}

bool TaskAction_WaitIdle(int timeoutMs) {
    taskaction::ActionWorker* worker = taskaction::ActionWorker::existing();
    return worker ? worker->waitIdle(timeoutMs) : true;
}

NS_TA::CTaskActionCallbackBase::~CTaskActionCallbackBase() { TaskAction_CancelCallbacks(this); }
