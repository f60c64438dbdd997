/* A weston module for the end-to-end tests, loaded with
 * --modules=PATH: on SIGUSR2 weston asks every window on its screen to
 * close, as a click on a window's close button does. A headless weston has
 * no input devices, and its shell binds no key to close a window. */
#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>
#include <signal.h>
#include <wayland-server-core.h>
#include <weston.h>

static int close_every_window(int signal_number, void* data) {
    struct weston_compositor* compositor = data;
    struct weston_view* view;
    (void)signal_number;
    wl_list_for_each(view, &compositor->view_list, link) {
        struct weston_desktop_surface* window = weston_surface_get_desktop_surface(view->surface);
        if (window != NULL) {
            weston_desktop_surface_close(window);
        }
    }
    return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
    struct wl_event_loop* loop = wl_display_get_event_loop(compositor->wl_display);
    (void)argc;
    (void)argv;
    return wl_event_loop_add_signal(loop, SIGUSR2, close_every_window, compositor) != NULL ? 0 : -1;
}
