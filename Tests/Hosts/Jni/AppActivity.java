package jp.zentho.fennik3;

import java.util.Arrays;

/** An activity that only notes what the game asks of it. */
public class AppActivity {
    private static final String CANDLE = "灯\uD83D\uDD6F";
    private static String lastCall = "";

    static {
        System.loadLibrary("fennik");
    }

    private static native void cbAd(int code);
    private static native void cbNativeAd(String pictureUrl, String title, String description);
    private static native void cbReview(int code);
    private static native void cbShare();

    public static void initVideoAd(String id) { note(id); }
    public static void showMovieAd() { note(); }
    public static void clickImp() { note(); }
    public static void loadNativeAd(String id) { note(id); }
    public static void showInterstitial(String placement) { note(placement); }
    public static void hideInterstitial() { note(); }
    public static void showRectangle() { note(); }
    public static void hideRectangle() { note(); }
    public static void initBannerAd(String id, int interval) { note(id, interval); }
    public static void onOpenAppWithPackageName(String name) { note(name); }
    public static void onShowIndicator(String text) { note(text); }
    public static void onHideIndicator() { note(); }
    public static void trackInAppActivity(String name, String value) { note(name, value); }
    public static void trackNewUserFunnel(String name, String value) { note(name, value); }
    public static void showMsg(String text) { note(text); }
    public static void onInitNotification() { note(); }
    public static void onRegisterNotificationOnce(float delay, String text, int id) { note(delay, text, id); }
    public static void onCancelAll(int selector) { note(selector); }
    public static void onSetSubscription(boolean on) { note(on); }
    public static void onShareFacebook(String text, String path) { note(text, path); }
    public static void onShareInstagram(String path) { note(path); }
    public static void onShareTwitter(String text, String path) { note(text, path); }
    public static void onShareLine(String text, String path) { note(text, path); }
    public static void onSaveImageToPhotos(String path) { note(path); }

    public static boolean isInstalledApp(String name) { return name.equals(CANDLE); }
    public static boolean isHans() { return false; }
    public static String getVerString() { return "1.2.3" + CANDLE; }

    // For the test itself.

    public static String takeLastCall() {
        String call = lastCall;
        lastCall = "";
        return call;
    }

    public static void report() {
        cbAd(102);
        cbNativeAd(null, CANDLE, "half \uD83D");
        cbReview(1);
        cbShare();
        cbShare();
    }

    public static String fail() { throw new IllegalStateException(); }

    private static void note(Object... arguments) {
        lastCall = new Throwable().getStackTrace()[1].getMethodName() + Arrays.toString(arguments);
    }
}
