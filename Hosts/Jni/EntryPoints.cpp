// What the Java activity calls. The game takes no locks, so the activity must make these calls on the game thread.

#include <jni.h>

#include "Engine/Core/Immortal.h"
#include "GameApplication.h"
#include "Hosts/Jni/JavaText.h"
#include "Hosts/Jni/VirtualMachine.h"
#include "Native/AdNativeBridge.h"
#include "Native/AppActivity.h"
#include "Native/CommonNativeBridge.h"
#include "Native/ShareNativeBridge.h"

using namespace Norra2dExt;

extern "C" {

// The virtual machine calls this as it loads the library, while the class can still be looked up.
// The bridge is installed before the application is made, so the application's constructor can
// already call Java. The returned version is the one that VirtualMachine asks for in GetEnv.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* machine, void*) {
    engine::java::install(std::make_shared<jni::VirtualMachine>(*machine, kActivityClass));
    static engine::Immortal<GameApplication> application;
    return jni::kVersion;
}

// The exported name spells the Java package, class and method, and the machine finds the function
// by it. Renaming any of them on one side alone breaks the call.
JNIEXPORT void JNICALL Java_jp_zentho_fennik3_AppActivity_cbAd(JNIEnv*, jobject, jint code) {
    AdNativeBridge::cbAd(code);
}

JNIEXPORT void JNICALL Java_jp_zentho_fennik3_AppActivity_cbNativeAd(JNIEnv* env, jobject, jstring pictureUrl,
                                                                     jstring title, jstring description) {
    // A null string from Java arrives as an empty text.
    AdNativeBridge::cbNativeAd(jni::fromJava(*env, pictureUrl), jni::fromJava(*env, title),
                               jni::fromJava(*env, description));
}

JNIEXPORT void JNICALL Java_jp_zentho_fennik3_AppActivity_cbReview(JNIEnv*, jobject, jint code) {
    CommonNativeBridge::cbReview(code);
}

JNIEXPORT void JNICALL Java_jp_zentho_fennik3_AppActivity_cbShare(JNIEnv*, jobject) {
    ShareNativeBridge::cbShare();
}

} // extern "C"
