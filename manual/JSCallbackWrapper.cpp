#include "JSCallbackWrapper.h"

#include "RootRegistry.h"

JSCallbackWrapper::~JSCallbackWrapper() {
    for (JS::Heap<JS::Value>* cell : {&callbackFunction_, &callbackThis_, &extraData_}) stamp_.release(*cell);
}

void JSCallbackWrapper::storeRooted(JS::Heap<JS::Value>& cell, JS::HandleValue value, const char* label) {
    if (isStale()) return;
    cell = value;
    addNamedValueRoot(ScriptingCore::getInstance()->getContext(), &cell, label);
}

void JSCallbackWrapper::setCallbackFunc(JS::HandleValue function) {
    storeRooted(callbackFunction_, function, "JSCallbackWrapper_callback_func");
}

void JSCallbackWrapper::setCallbackThis(JS::HandleValue thisValue) {
    storeRooted(callbackThis_, thisValue, "JSCallbackWrapper_callback_this");
}

// Rooted as well: an object that only this wrapper holds would otherwise be
// collected, or moved without the wrapper knowing, before the call that
// passes it on.
void JSCallbackWrapper::setExtraData(JS::HandleValue data) {
    storeRooted(extraData_, data, "JSCallbackWrapper_extra_data");
}

JS::Value JSCallbackWrapper::readCell(const JS::Heap<JS::Value>& cell) const {
    return isStale() ? JS::UndefinedValue() : cell.get();
}

JS::Value JSCallbackWrapper::getCallbackFunc() const { return readCell(callbackFunction_); }

JS::Value JSCallbackWrapper::getCallbackThis() const { return readCell(callbackThis_); }

JS::Value JSCallbackWrapper::getExtraData() const { return readCell(extraData_); }
