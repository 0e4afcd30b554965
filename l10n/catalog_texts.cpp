// The texts of every message id in the ten languages, one row of ten per id.
#include "l10n/catalog.h"

namespace tovalin {

// Row m, column l is entry m * kLanguageCount + l.
const wchar_t* const kMessageCatalog[kMessageCount * kLanguageCount] = {
    // 0
    L"Tovalin", // en
    L"Tovalin", // ja
    L"Tovalin", // zh-cn
    L"Tovalin", // zh-tw
    L"Tovalin", // ko
    L"Tovalin", // es
    L"Tovalin", // fr
    L"Tovalin", // de
    L"Tovalin", // pt
    L"Tovalin", // ru
    // 1
    L"Keep selected windows always on top",                  // en
    L"選んだウィンドウを、ほかより手前に固定",               // ja
    L"将指定窗口固定在其他窗口之上",                         // zh-cn
    L"將指定視窗固定在其他視窗之上",                         // zh-tw
    L"지정한 창을 다른 창보다 항상 앞에 둡니다",             // ko
    L"Mantiene las ventanas elegidas siempre por encima",    // es
    L"Maintient les fenêtres choisies au-dessus des autres", // fr
    L"Hält ausgewählte Fenster über allen anderen",          // de
    L"Mantém as janelas escolhidas sempre acima das demais", // pt
    L"Выбранные окна остаются поверх остальных",             // ru
    // 2
    L"Enable features",       // en
    L"機能を有効にする",      // ja
    L"启用功能",              // zh-cn
    L"啟用功能",              // zh-tw
    L"기능 사용",             // ko
    L"Activar funciones",     // es
    L"Activer les fonctions", // fr
    L"Funktionen aktivieren", // de
    L"Ativar recursos",       // pt
    L"Включить функции",      // ru
    // 3
    L"Register / unregister always on top",                 // en
    L"常にトップの登録と解除",                              // ja
    L"注册/解除始终置顶",                                   // zh-cn
    L"註冊/解除始終置頂",                                   // zh-tw
    L"항상 맨 앞 고정 등록·해제",                           // ko
    L"Registrar o quitar siempre encima",                   // es
    L"Enregistrer ou désinscrire toujours au premier plan", // fr
    L"Immer im Vordergrund registrieren/aufheben",          // de
    L"Registrar ou desregistrar sempre no topo",            // pt
    L"Зарегистрировать или снять «поверх всех»",            // ru
    // 4
    L"Register / unregister minimum size",            // en
    L"下限サイズの登録と解除",                        // ja
    L"注册/解除下限尺寸",                             // zh-cn
    L"註冊/解除下限尺寸",                             // zh-tw
    L"하한 크기 등록·해제",                           // ko
    L"Registrar o quitar tamaño mínimo",              // es
    L"Enregistrer ou désinscrire la taille minimale", // fr
    L"Mindestgröße registrieren/aufheben",            // de
    L"Registrar ou desregistrar tamanho mínimo",      // pt
    L"Зарегистрировать или снять минимальный размер", // ru
    // 5
    L"Open settings",                   // en
    L"設定を開く",                      // ja
    L"打开配置文件",                    // zh-cn
    L"開啟設定檔",                      // zh-tw
    L"설정 파일 열기",                  // ko
    L"Abrir configuración",             // es
    L"Ouvrir le fichier de paramètres", // fr
    L"Konfigurationsdatei öffnen",      // de
    L"Abrir arquivo de configuração",   // pt
    L"Открыть файл настроек",           // ru
    // 6
    L"Apply now",                // en
    L"今すぐ適用",               // ja
    L"重新加载设置",             // zh-cn
    L"重新載入設定",             // zh-tw
    L"설정 다시 불러오기",       // ko
    L"Recargar ajustes",         // es
    L"Recharger les paramètres", // fr
    L"Einstellungen neu laden",  // de
    L"Recarregar configurações", // pt
    L"Применить настройки",      // ru
    // 7
    L"Exit",    // en
    L"終了",    // ja
    L"退出",    // zh-cn
    L"結束",    // zh-tw
    L"종료",    // ko
    L"Salir",   // es
    L"Quitter", // fr
    L"Beenden", // de
    L"Sair",    // pt
    L"Выход",   // ru
    // 8
    L"(No windows)",           // en
    L"（対象ウィンドウなし）", // ja
    L"（没有可登记的窗口）",   // zh-cn
    L"（沒有可登記的視窗）",   // zh-tw
    L"(등록할 창 없음)",       // ko
    L"(No hay ventanas)",      // es
    L"(Aucune fenêtre)",       // fr
    L"(Keine Fenster)",        // de
    L"(Nenhuma janela)",       // pt
    L"(Нет окон)",             // ru
    // 9
    L"(No active window)",       // en
    L"（前面のウィンドウなし）", // ja
    L"（当前没有活动窗口）",     // zh-cn
    L"（目前沒有使用中視窗）",   // zh-tw
    L"(활성 창 없음)",           // ko
    L"(Sin ventana activa)",     // es
    L"(Aucune fenêtre active)",  // fr
    L"(Kein aktives Fenster)",   // de
    L"(Nenhuma janela ativa)",   // pt
    L"(Нет активного окна)",     // ru
    // 10
    L"Active: ",           // en
    L"前面のウィンドウ: ", // ja
    L"当前窗口: ",         // zh-cn
    L"目前視窗: ",         // zh-tw
    L"활성 창: ",          // ko
    L"Ventana activa: ",   // es
    L"Fenêtre active : ",  // fr
    L"Aktives Fenster: ",  // de
    L"Janela ativa: ",     // pt
    L"Активное окно: ",    // ru
    // 11
    L"Could not read this window's size.",                 // en
    L"このウィンドウのサイズを取得できませんでした。",     // ja
    L"无法读取该窗口的大小。",                             // zh-cn
    L"無法讀取該視窗的大小。",                             // zh-tw
    L"창 크기를 읽을 수 없습니다.",                        // ko
    L"No se pudo leer el tamaño de esta ventana.",         // es
    L"Impossible de lire la taille de cette fenêtre.",     // fr
    L"Größe dieses Fensters konnte nicht gelesen werden.", // de
    L"Não foi possível ler o tamanho desta janela.",       // pt
    L"Не удалось определить размер окна.",                 // ru
    // 12
    L"Could not read this window's title.",                // en
    L"このウィンドウのタイトルを取得できませんでした。",   // ja
    L"无法读取该窗口的标题。",                             // zh-cn
    L"無法讀取該視窗的標題。",                             // zh-tw
    L"창 제목을 읽을 수 없습니다.",                        // ko
    L"No se pudo leer el título de esta ventana.",         // es
    L"Impossible de lire le titre de cette fenêtre.",      // fr
    L"Titel dieses Fensters konnte nicht gelesen werden.", // de
    L"Não foi possível ler o título desta janela.",        // pt
    L"Не удалось прочитать заголовок окна.",               // ru
    // 13
    L"{0}\nCan't add more windows (limit reached).",                               // en
    L"{0}\nこれ以上ウィンドウを登録できません。",                                  // ja
    L"{0}\n已达登记上限，无法继续添加。",                                          // zh-cn
    L"{0}\n已達登記上限，無法繼續新增。",                                          // zh-tw
    L"{0}\n더 이상 등록할 수 없습니다(한도 도달).",                                // ko
    L"{0}\nNo se pueden añadir más ventanas (límite alcanzado).",                  // es
    L"{0}\nImpossible d'ajouter d'autres fenêtres (limite atteinte).",             // fr
    L"{0}\nEs können keine weiteren Fenster eingetragen werden (Limit erreicht).", // de
    L"{0}\nNão é possível adicionar mais janelas (limite atingido).",              // pt
    L"{0}\nДостигнут лимит — больше окон добавить нельзя.",                        // ru
    // 14
    L"{0}\nminimum size set to {1}.",            // en
    L"{0}\nの下限サイズを {1} に設定しました。", // ja
    L"{0}\n的下限尺寸已设为 {1}。",              // zh-cn
    L"{0}\n的下限尺寸已設為 {1}。",              // zh-tw
    L"{0}\n하한 크기를 {1}(으)로 지정했습니다.", // ko
    L"{0}\nTamaño mínimo fijado en {1}.",        // es
    L"{0}\nTaille minimale fixée à {1}.",        // fr
    L"{0}\nMindestgröße auf {1} festgelegt.",    // de
    L"{0}\nTamanho mínimo definido como {1}.",   // pt
    L"{0}\nМинимальный размер: {1}.",            // ru
    // 15
    L"{0}\nminimum size cleared.",        // en
    L"{0}\nの下限サイズを解除しました。", // ja
    L"{0}\n已清除下限尺寸。",             // zh-cn
    L"{0}\n已清除下限尺寸。",             // zh-tw
    L"{0}\n하한 크기를 해제했습니다.",    // ko
    L"{0}\nTamaño mínimo eliminado.",     // es
    L"{0}\nTaille minimale supprimée.",   // fr
    L"{0}\nMindestgröße aufgehoben.",     // de
    L"{0}\nTamanho mínimo removido.",     // pt
    L"{0}\nМинимальный размер сброшен.",  // ru
    // 16
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 17
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 18
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 19
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 20
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 21
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 22
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 23
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 24
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 25
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 26
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 27
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 28
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 29
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 30
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 31
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 32
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 33
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 34
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 35
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 36
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 37
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 38
    L"Close",     // en
    L"閉じる",    // ja
    L"关闭",      // zh-cn
    L"關閉",      // zh-tw
    L"닫기",      // ko
    L"Cerrar",    // es
    L"Fermer",    // fr
    L"Schließen", // de
    L"Fechar",    // pt
    L"Закрыть",   // ru
    // 39
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 40
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 41
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 42
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 43
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 44
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 45
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 46
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 47
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 48
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 49
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 50
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 51
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 52
    L"About",          // en
    L"バージョン情報", // ja
    L"关于本软件",     // zh-cn
    L"關於本軟體",     // zh-tw
    L"버전 정보",      // ko
    L"Acerca de",      // es
    L"À propos",       // fr
    L"Programminfo",   // de
    L"Sobre",          // pt
    L"О программе",    // ru
    // 53
    L"Start with Windows",             // en
    L"Windows 起動時に実行",           // ja
    L"登录 Windows 时自动启动",        // zh-cn
    L"登入 Windows 時自動啟動",        // zh-tw
    L"Windows 시작 시 실행",           // ko
    L"Iniciar con Windows",            // es
    L"Lancer au démarrage de Windows", // fr
    L"Mit Windows starten",            // de
    L"Iniciar com o Windows",          // pt
    L"Запускать с Windows",            // ru
    // 54
    L"Tovalin will start when you sign in to Windows.",        // en
    L"ログオン時に Tovalin が自動起動するようにしました。",    // ja
    L"已设为登录 Windows 时自动启动 Tovalin。",                // zh-cn
    L"已設為登入 Windows 時自動啟動 Tovalin。",                // zh-tw
    L"Windows 로그온 시 Tovalin가 자동으로 실행됩니다.",       // ko
    L"Tovalin se iniciará al iniciar sesión en Windows.",      // es
    L"Tovalin démarrera à votre connexion Windows.",           // fr
    L"Tovalin startet bei der Windows-Anmeldung automatisch.", // de
    L"O Tovalin será iniciado ao entrar no Windows.",          // pt
    L"Tovalin будет запускаться при входе в Windows.",         // ru
    // 55
    L"Tovalin will no longer start with Windows.",         // en
    L"ログオン時の自動起動を解除しました。",               // ja
    L"已取消登录 Windows 时自动启动。",                    // zh-cn
    L"已取消登入 Windows 時自動啟動。",                    // zh-tw
    L"Windows 로그온 시 자동 실행을 해제했습니다.",        // ko
    L"Tovalin ya no se iniciará con Windows.",             // es
    L"Tovalin ne démarrera plus avec Windows.",            // fr
    L"Automatischer Start mit Windows wurde deaktiviert.", // de
    L"O Tovalin não iniciará mais com o Windows.",         // pt
    L"Автозапуск Tovalin с Windows отключён.",             // ru
    // 56
    L"Could not change the Windows startup setting.",       // en
    L"ログオン時の自動起動設定を変更できませんでした。",    // ja
    L"无法更改“登录时自动启动”的设置。",                    // zh-cn
    L"無法變更「登入時自動啟動」的設定。",                  // zh-tw
    L"Windows 시작 설정을 변경할 수 없습니다.",             // ko
    L"No se pudo cambiar el inicio con Windows.",           // es
    L"Impossible de modifier le démarrage avec Windows.",   // fr
    L"Autostart-Einstellung konnte nicht geändert werden.", // de
    L"Não foi possível alterar o início com o Windows.",    // pt
    L"Не удалось изменить параметры автозапуска.",          // ru
    // 57
    L"About Tovalin",       // en
    L"Tovalin について",    // ja
    L"关于 Tovalin",        // zh-cn
    L"關於 Tovalin",        // zh-tw
    L"Tovalin 정보",        // ko
    L"Acerca de Tovalin",   // es
    L"À propos de Tovalin", // fr
    L"Über Tovalin",        // de
    L"Sobre o Tovalin",     // pt
    L"О программе Tovalin", // ru
    // 58
    L"Version: {0}",    // en
    L"バージョン: {0}", // ja
    L"版本: {0}",       // zh-cn
    L"版本: {0}",       // zh-tw
    L"버전: {0}",       // ko
    L"Versión: {0}",    // es
    L"Version : {0}",   // fr
    L"Version: {0}",    // de
    L"Versão: {0}",     // pt
    L"Версия: {0}",     // ru
    // 59
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 60
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 61
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 62
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 63
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 64
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 65
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 66
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 67
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 68
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 69
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 70
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 71
    L"Register / unregister move region",                 // en
    L"移動範囲の登録と解除",                              // ja
    L"注册/解除移动范围",                                 // zh-cn
    L"註冊/解除移動範圍",                                 // zh-tw
    L"이동 범위 등록·해제",                               // ko
    L"Registrar o quitar zona de movimiento",             // es
    L"Enregistrer ou désinscrire la zone de déplacement", // fr
    L"Bewegungsbereich registrieren/aufheben",            // de
    L"Registrar ou desregistrar área de movimento",       // pt
    L"Зарегистрировать или снять область перемещения",    // ru
    // 72
    L"{0}\nmove region set to {1}.",             // en
    L"{0}\nの移動範囲を {1} に設定しました。",   // ja
    L"{0}\n的移动范围已设为 {1}。",              // zh-cn
    L"{0}\n的移動範圍已設為 {1}。",              // zh-tw
    L"{0}\n이동 범위를 {1}(으)로 지정했습니다.", // ko
    L"{0}\nZona de movimiento: {1}.",            // es
    L"{0}\nZone de déplacement : {1}.",          // fr
    L"{0}\nBewegungsbereich: {1}.",              // de
    L"{0}\nÁrea de movimento: {1}.",             // pt
    L"{0}\nОбласть перемещения: {1}.",           // ru
    // 73
    L"{0}\nmove region cleared.",           // en
    L"{0}\nの移動範囲を解除しました。",     // ja
    L"{0}\n已清除移动范围。",               // zh-cn
    L"{0}\n已清除移動範圍。",               // zh-tw
    L"{0}\n이동 범위를 해제했습니다.",      // ko
    L"{0}\nZona de movimiento eliminada.",  // es
    L"{0}\nZone de déplacement supprimée.", // fr
    L"{0}\nBewegungsbereich aufgehoben.",   // de
    L"{0}\nÁrea de movimento removida.",    // pt
    L"{0}\nОбласть перемещения сброшена.",  // ru
    // 74
    L"{0}\nMove region must be at least {1}.",                   // en
    L"{0}\n移動範囲は {1} 以上で指定してください。",             // ja
    L"{0}\n移动范围至少需为 {1}。",                              // zh-cn
    L"{0}\n移動範圍至少需為 {1}。",                              // zh-tw
    L"{0}\n이동 범위는 {1} 이상이어야 합니다.",                  // ko
    L"{0}\nLa zona de movimiento debe ser de al menos {1}.",     // es
    L"{0}\nLa zone de déplacement doit faire au moins {1}.",     // fr
    L"{0}\nDer Bewegungsbereich muss mindestens {1} groß sein.", // de
    L"{0}\nA área de movimento deve ter pelo menos {1}.",        // pt
    L"{0}\nОбласть перемещения должна быть не менее {1}.",       // ru
    // 75
    L"{0}\nCould not save the move region.",                   // en
    L"{0}\nの移動範囲を保存できませんでした。",                // ja
    L"{0}\n无法保存移动范围。",                                // zh-cn
    L"{0}\n無法儲存移動範圍。",                                // zh-tw
    L"{0}\n이동 범위를 저장하지 못했습니다.",                  // ko
    L"{0}\nNo se pudo guardar la zona de movimiento.",         // es
    L"{0}\nImpossible d'enregistrer la zone de déplacement.",  // fr
    L"{0}\nBewegungsbereich konnte nicht gespeichert werden.", // de
    L"{0}\nNão foi possível guardar a área de movimento.",     // pt
    L"{0}\nНе удалось сохранить область перемещения.",         // ru
    // 76
    L"Register / unregister initial position",          // en
    L"初期位置の登録と解除",                            // ja
    L"注册/解除初始位置",                               // zh-cn
    L"註冊/解除初始位置",                               // zh-tw
    L"초기 위치 등록·해제",                             // ko
    L"Registrar o quitar posición inicial",             // es
    L"Enregistrer ou désinscrire la position initiale", // fr
    L"Startposition registrieren/aufheben",             // de
    L"Registrar ou desregistrar posição inicial",       // pt
    L"Зарегистрировать или снять начальную позицию",    // ru
    // 77
    L"{0}\ninitial position set to {1}.",        // en
    L"{0}\nの初期位置を {1} に設定しました。",   // ja
    L"{0}\n的初始位置已设为 {1}。",              // zh-cn
    L"{0}\n的初始位置已設為 {1}。",              // zh-tw
    L"{0}\n초기 위치를 {1}(으)로 지정했습니다.", // ko
    L"{0}\nPosición inicial: {1}.",              // es
    L"{0}\nPosition initiale : {1}.",            // fr
    L"{0}\nStartposition: {1}.",                 // de
    L"{0}\nPosição inicial: {1}.",               // pt
    L"{0}\nНачальная позиция: {1}.",             // ru
    // 78
    L"{0}\ninitial position cleared.",    // en
    L"{0}\nの初期位置を解除しました。",   // ja
    L"{0}\n已清除初始位置。",             // zh-cn
    L"{0}\n已清除初始位置。",             // zh-tw
    L"{0}\n초기 위치를 해제했습니다.",    // ko
    L"{0}\nPosición inicial eliminada.",  // es
    L"{0}\nPosition initiale supprimée.", // fr
    L"{0}\nStartposition aufgehoben.",    // de
    L"{0}\nPosição inicial removida.",    // pt
    L"{0}\nНачальная позиция сброшена.",  // ru
    // 79
    L"{0}\nCould not save initial position.",               // en
    L"{0}\nの初期位置を保存できませんでした。",             // ja
    L"{0}\n无法保存初始位置。",                             // zh-cn
    L"{0}\n無法儲存初始位置。",                             // zh-tw
    L"{0}\n초기 위치를 저장하지 못했습니다.",               // ko
    L"{0}\nNo se pudo guardar la posición inicial.",        // es
    L"{0}\nImpossible d'enregistrer la position initiale.", // fr
    L"{0}\nStartposition konnte nicht gespeichert werden.", // de
    L"{0}\nNão foi possível guardar a posição inicial.",    // pt
    L"{0}\nНе удалось сохранить начальную позицию.",        // ru
    // 80
    L"Register / unregister maximum size",             // en
    L"上限サイズの登録と解除",                         // ja
    L"注册/解除上限尺寸",                              // zh-cn
    L"註冊/解除上限尺寸",                              // zh-tw
    L"상한 크기 등록·해제",                            // ko
    L"Registrar o quitar tamaño máximo",               // es
    L"Enregistrer ou désinscrire taille maximale",     // fr
    L"Maximalgröße registrieren/aufheben",             // de
    L"Registrar ou desregistrar tamanho máximo",       // pt
    L"Зарегистрировать или снять максимальный размер", // ru
    // 81
    L"{0}\nmaximum size set to {1}.",            // en
    L"{0}\nの上限サイズを {1} に設定しました。", // ja
    L"{0}\n的上限尺寸已设为 {1}。",              // zh-cn
    L"{0}\n的上限尺寸已設為 {1}。",              // zh-tw
    L"{0}\n상한 크기를 {1}(으)로 지정했습니다.", // ko
    L"{0}\nTamaño máximo: {1}.",                 // es
    L"{0}\nTaille maximale : {1}.",              // fr
    L"{0}\nMaximalgröße: {1}.",                  // de
    L"{0}\nTamanho máximo: {1}.",                // pt
    L"{0}\nМаксимальный размер: {1}.",           // ru
    // 82
    L"{0}\nmaximum size cleared.",        // en
    L"{0}\nの上限サイズを解除しました。", // ja
    L"{0}\n已清除上限尺寸。",             // zh-cn
    L"{0}\n已清除上限尺寸。",             // zh-tw
    L"{0}\n상한 크기를 해제했습니다.",    // ko
    L"{0}\nTamaño máximo eliminado.",     // es
    L"{0}\nTaille maximale supprimée.",   // fr
    L"{0}\nMaximalgröße aufgehoben.",     // de
    L"{0}\nTamanho máximo removido.",     // pt
    L"{0}\nМаксимальный размер сброшен.", // ru
    // 83
    L"Confirm",    // en
    L"確定",       // ja
    L"确定",       // zh-cn
    L"確定",       // zh-tw
    L"확인",       // ko
    L"Aceptar",    // es
    L"Valider",    // fr
    L"Bestätigen", // de
    L"Confirmar",  // pt
    L"ОК",         // ru
    // 84
    L"Drag edges or corners to resize / Enter or Confirm to accept / Esc to cancel", // en
    L"辺・角をドラッグでサイズ変更 / Enter または確定 / Esc でキャンセル",           // ja
    L"拖动边或角调整大小 / Enter 或确定 / Esc 取消",                                 // zh-cn
    L"拖曳邊或角調整大小 / Enter 或確定 / Esc 取消",                                 // zh-tw
    L"가장자리·모서리 드래그로 크기 조절 / Enter 또는 확인 / Esc 취소",              // ko
    L"Arrastre bordes o esquinas / Enter o Aceptar / Esc cancelar",                  // es
    L"Glissez bords ou coins / Entrée ou Valider / Échap annuler",                   // fr
    L"Kanten/Ecken ziehen / Eingabe oder Bestätigen / Esc abbrechen",                // de
    L"Arraste bordas ou cantos / Enter ou Confirmar / Esc cancelar",                 // pt
    L"Перетащите стороны или углы / Enter или ОК / Esc — отмена",                    // ru
    // 85
    L"Drag to select region / Enter to keep / Esc to cancel",      // en
    L"ドラッグで範囲を指定 / Enter で決定 / Esc でキャンセル",     // ja
    L"拖动选择范围 / Enter 确定 / Esc 取消",                       // zh-cn
    L"拖曳選擇範圍 / Enter 確定 / Esc 取消",                       // zh-tw
    L"드래그로 범위 지정 / Enter 확정 / Esc 취소",                 // ko
    L"Arrastre para seleccionar / Enter aceptar / Esc cancelar",   // es
    L"Glissez pour sélectionner / Entrée valider / Échap annuler", // fr
    L"Ziehen zum Auswählen / Enter übernehmen / Esc abbrechen",    // de
    L"Arraste para selecionar / Enter confirmar / Esc cancelar",   // pt
    L"Перетащите для выбора / Enter — принять / Esc — отмена",     // ru
    // 86
    L"Click: register or update",              // en
    L"クリック: 登録（上書き）",               // ja
    L"点击：注册或更新",                       // zh-cn
    L"點擊：登錄（覆寫）",                     // zh-tw
    L"클릭: 등록(덮어쓰기)",                   // ko
    L"Clic: registrar o actualizar",           // es
    L"Clic : enregistrer ou mettre à jour",    // fr
    L"Klick: registrieren oder aktualisieren", // de
    L"Clique: registrar ou atualizar",         // pt
    L"Щелчок: зарегистрировать или обновить",  // ru
    // 87
    L"Click: remove registration",    // en
    L"クリック: 解除",                // ja
    L"点击：解除注册",                // zh-cn
    L"點擊：解除",                    // zh-tw
    L"클릭: 해제",                    // ko
    L"Clic: quitar registro",         // es
    L"Clic : désinscrire",            // fr
    L"Klick: Registrierung aufheben", // de
    L"Clique: remover registro",      // pt
    L"Щелчок: снять регистрацию",     // ru
    // 88
    L"{0}\nRule saved, but this window belongs to a program running as administrator: Tovalin "
    L"applies the rule only when it runs as administrator too.", // en
    L"{0}"
    L"\nルールを保存しましたが、このウィンドウは管理者として実行中のプログラムのものです。Tovalin "
    L"も管理者として実行したときにだけ適用されます。", // ja
    L"{0}\n规则已保存，但此窗口属于以管理员身份运行的程序：只有 Tovalin "
    L"也以管理员身份运行时才会应用该规则。", // zh-cn
    L"{0}\n規則已儲存，但此視窗屬於以系統管理員身分執行的程式：只有 Tovalin "
    L"也以系統管理員身分執行時才會套用此規則。", // zh-tw
    L"{0}\n규칙을 저장했지만 이 창은 관리자 권한으로 실행 중인 프로그램의 창입니다. Tovalin도 "
    L"관리자 권한으로 실행할 때만 규칙이 적용됩니다.", // ko
    L"{0}\nRegla guardada, pero esta ventana pertenece a un programa que se ejecuta como "
    L"administrador: Tovalin solo aplica la regla si también se ejecuta como administrador.", // es
    L"{0}\nRègle enregistrée, mais cette fenêtre appartient à un programme exécuté en tant "
    L"qu'administrateur : Tovalin n'applique la règle que s'il est lui aussi exécuté en tant "
    L"qu'administrateur.", // fr
    L"{0}\nRegel gespeichert, aber dieses Fenster gehört zu einem Programm, das als Administrator "
    L"läuft: Tovalin wendet die Regel nur an, wenn es ebenfalls als Administrator läuft.", // de
    L"{0}\nRegra guardada, mas esta janela pertence a um programa executado como administrador: o "
    L"Tovalin só aplica a regra quando também é executado como administrador.", // pt
    L"{0}\nПравило сохранено, но это окно принадлежит программе, запущенной от имени "
    L"администратора: Tovalin применяет правило, только если он тоже запущен от имени "
    L"администратора.", // ru
    // 89
    L"Shift+click: all windows of {0}",          // en
    L"Shift+クリック: {0} のすべてのウィンドウ", // ja
    L"Shift+点击：{0} 的所有窗口",               // zh-cn
    L"Shift+點擊：{0} 的所有視窗",               // zh-tw
    L"Shift+클릭: {0}의 모든 창",                // ko
    L"Mayús+clic: todas las ventanas de {0}",    // es
    L"Maj+clic : toutes les fenêtres de {0}",    // fr
    L"Umschalt+Klick: alle Fenster von {0}",     // de
    L"Shift+clique: todas as janelas de {0}",    // pt
    L"Shift+щелчок: все окна {0}",               // ru
    // 90
    L"Tovalin (features off)",           // en
    L"Tovalin（機能オフ）",              // ja
    L"Tovalin（功能已关闭）",            // zh-cn
    L"Tovalin（功能已關閉）",            // zh-tw
    L"Tovalin(기능 꺼짐)",               // ko
    L"Tovalin (funciones desactivadas)", // es
    L"Tovalin (fonctions désactivées)",  // fr
    L"Tovalin (Funktionen aus)",         // de
    L"Tovalin (recursos desativados)",   // pt
    L"Tovalin (функции выключены)",      // ru
    // 91
    L"The hotkey {0} is already used by another program.",                   // en
    L"ホットキー {0} はほかのプログラムが使用中です。",                      // ja
    L"快捷键 {0} 已被其他程序占用。",                                        // zh-cn
    L"快速鍵 {0} 已被其他程式佔用。",                                        // zh-tw
    L"단축키 {0}은(는) 다른 프로그램이 사용 중입니다.",                      // ko
    L"Otro programa ya usa el atajo {0}.",                                   // es
    L"Le raccourci {0} est déjà utilisé par un autre programme.",            // fr
    L"Das Tastenkürzel {0} wird bereits von einem anderen Programm belegt.", // de
    L"O atalho {0} já está em uso por outro programa.",                      // pt
    L"Сочетание клавиш {0} уже занято другой программой.",                   // ru
    // 92
    L"{0}\nCould not save the minimum size.",              // en
    L"{0}\nの下限サイズを保存できませんでした。",          // ja
    L"{0}\n无法保存下限尺寸。",                            // zh-cn
    L"{0}\n無法儲存下限尺寸。",                            // zh-tw
    L"{0}\n하한 크기를 저장하지 못했습니다.",              // ko
    L"{0}\nNo se pudo guardar el tamaño mínimo.",          // es
    L"{0}\nImpossible d'enregistrer la taille minimale.",  // fr
    L"{0}\nMindestgröße konnte nicht gespeichert werden.", // de
    L"{0}\nNão foi possível guardar o tamanho mínimo.",    // pt
    L"{0}\nНе удалось сохранить минимальный размер.",      // ru
    // 93
    L"{0}\nCould not save the maximum size.",              // en
    L"{0}\nの上限サイズを保存できませんでした。",          // ja
    L"{0}\n无法保存上限尺寸。",                            // zh-cn
    L"{0}\n無法儲存上限尺寸。",                            // zh-tw
    L"{0}\n상한 크기를 저장하지 못했습니다.",              // ko
    L"{0}\nNo se pudo guardar el tamaño máximo.",          // es
    L"{0}\nImpossible d'enregistrer la taille maximale.",  // fr
    L"{0}\nMaximalgröße konnte nicht gespeichert werden.", // de
    L"{0}\nNão foi possível guardar o tamanho máximo.",    // pt
    L"{0}\nНе удалось сохранить максимальный размер.",     // ru
    // 94
    L"{0}\nCould not save always on top.",                                 // en
    L"{0}\nの常にトップの設定を保存できませんでした。",                    // ja
    L"{0}\n无法保存始终置顶设置。",                                        // zh-cn
    L"{0}\n無法儲存始終置頂設定。",                                        // zh-tw
    L"{0}\n항상 맨 앞 고정 설정을 저장하지 못했습니다.",                   // ko
    L"{0}\nNo se pudo guardar el ajuste siempre encima.",                  // es
    L"{0}\nImpossible d'enregistrer le réglage toujours au premier plan.", // fr
    L"{0}\nImmer im Vordergrund konnte nicht gespeichert werden.",         // de
    L"{0}\nNão foi possível guardar a opção sempre no topo.",              // pt
    L"{0}\nНе удалось сохранить «поверх всех».",                           // ru
    // 95
    L"{0}\nCould not save the removal.",                     // en
    L"{0}\nの解除を保存できませんでした。",                  // ja
    L"{0}\n无法保存解除操作。",                              // zh-cn
    L"{0}\n無法儲存解除操作。",                              // zh-tw
    L"{0}\n해제를 저장하지 못했습니다.",                     // ko
    L"{0}\nNo se pudo guardar la eliminación del registro.", // es
    L"{0}\nImpossible d'enregistrer la désinscription.",     // fr
    L"{0}\nDie Aufhebung konnte nicht gespeichert werden.",  // de
    L"{0}\nNão foi possível guardar a remoção do registro.", // pt
    L"{0}\nНе удалось сохранить снятие регистрации.",        // ru
    // 96
    L"Minimum size for {0}: drag edges or corners / Enter or Confirm to accept / Esc to cancel", // en
    L"{0} の下限サイズ: 辺・角をドラッグ / Enter または確定 / Esc でキャンセル",            // ja
    L"{0} 的下限尺寸：拖动边或角调整 / Enter 或确定 / Esc 取消",                            // zh-cn
    L"{0} 的下限尺寸：拖曳邊或角調整 / Enter 或確定 / Esc 取消",                            // zh-tw
    L"{0}의 하한 크기: 가장자리·모서리 드래그 / Enter 또는 확인 / Esc 취소",                // ko
    L"Tamaño mínimo de {0}: arrastre bordes o esquinas / Enter o Aceptar / Esc cancelar",   // es
    L"Taille minimale de {0} : glissez bords ou coins / Entrée ou Valider / Échap annuler", // fr
    L"Mindestgröße für {0}: Kanten/Ecken ziehen / Eingabe oder Bestätigen / Esc abbrechen", // de
    L"Tamanho mínimo de {0}: arraste bordas ou cantos / Enter ou Confirmar / Esc cancelar", // pt
    L"Минимальный размер для {0}: перетащите стороны или углы / Enter или ОК / Esc — отмена", // ru
    // 97
    L"Maximum size for {0}: drag edges or corners / Enter or Confirm to accept / Esc to cancel", // en
    L"{0} の上限サイズ: 辺・角をドラッグ / Enter または確定 / Esc でキャンセル",            // ja
    L"{0} 的上限尺寸：拖动边或角调整 / Enter 或确定 / Esc 取消",                            // zh-cn
    L"{0} 的上限尺寸：拖曳邊或角調整 / Enter 或確定 / Esc 取消",                            // zh-tw
    L"{0}의 상한 크기: 가장자리·모서리 드래그 / Enter 또는 확인 / Esc 취소",                // ko
    L"Tamaño máximo de {0}: arrastre bordes o esquinas / Enter o Aceptar / Esc cancelar",   // es
    L"Taille maximale de {0} : glissez bords ou coins / Entrée ou Valider / Échap annuler", // fr
    L"Maximalgröße für {0}: Kanten/Ecken ziehen / Eingabe oder Bestätigen / Esc abbrechen", // de
    L"Tamanho máximo de {0}: arraste bordas ou cantos / Enter ou Confirmar / Esc cancelar", // pt
    L"Максимальный размер для {0}: перетащите стороны или углы / Enter или ОК / Esc — отмена", // ru
    // 98
    L"Move region for {0}: drag edges or corners / Enter or Confirm to accept / Esc to cancel", // en
    L"{0} の移動範囲: 辺・角をドラッグ / Enter または確定 / Esc でキャンセル", // ja
    L"{0} 的移动范围：拖动边或角调整 / Enter 或确定 / Esc 取消",               // zh-cn
    L"{0} 的移動範圍：拖曳邊或角調整 / Enter 或確定 / Esc 取消",               // zh-tw
    L"{0}의 이동 범위: 가장자리·모서리 드래그 / Enter 또는 확인 / Esc 취소",   // ko
    L"Zona de movimiento de {0}: arrastre bordes o esquinas / Enter o Aceptar / Esc cancelar", // es
    L"Zone de déplacement de {0} : glissez bords ou coins / Entrée ou Valider / Échap annuler", // fr
    L"Bewegungsbereich für {0}: Kanten/Ecken ziehen / Eingabe oder Bestätigen / Esc abbrechen", // de
    L"Área de movimento de {0}: arraste bordas ou cantos / Enter ou Confirmar / Esc cancelar", // pt
    L"Область перемещения для {0}: перетащите стороны или углы / Enter или ОК / Esc — отмена", // ru
    // 99
    L"Move region for {0}: drag to select / Enter to keep / Esc to cancel",            // en
    L"{0} の移動範囲: ドラッグで範囲を指定 / Enter でこのまま決定 / Esc でキャンセル", // ja
    L"{0} 的移动范围：拖动选择范围 / Enter 保留 / Esc 取消",                           // zh-cn
    L"{0} 的移動範圍：拖曳選擇範圍 / Enter 保留 / Esc 取消",                           // zh-tw
    L"{0}의 이동 범위: 드래그로 범위 지정 / Enter 유지 / Esc 취소",                    // ko
    L"Zona de movimiento de {0}: arrastre para seleccionar / Enter conservar / Esc cancelar", // es
    L"Zone de déplacement de {0} : glissez pour sélectionner / Entrée conserver / Échap annuler", // fr
    L"Bewegungsbereich für {0}: Ziehen zum Auswählen / Enter beibehalten / Esc abbrechen",   // de
    L"Área de movimento de {0}: arraste para selecionar / Enter manter / Esc cancelar",      // pt
    L"Область перемещения для {0}: перетащите для выбора / Enter — оставить / Esc — отмена", // ru
    // 100
    L"Move region for {0}: drag to select / Esc to cancel",                    // en
    L"{0} の移動範囲: ドラッグで範囲を指定 / Esc でキャンセル",                // ja
    L"{0} 的移动范围：拖动选择范围 / Esc 取消",                                // zh-cn
    L"{0} 的移動範圍：拖曳選擇範圍 / Esc 取消",                                // zh-tw
    L"{0}의 이동 범위: 드래그로 범위 지정 / Esc 취소",                         // ko
    L"Zona de movimiento de {0}: arrastre para seleccionar / Esc cancelar",    // es
    L"Zone de déplacement de {0} : glissez pour sélectionner / Échap annuler", // fr
    L"Bewegungsbereich für {0}: Ziehen zum Auswählen / Esc abbrechen",         // de
    L"Área de movimento de {0}: arraste para selecionar / Esc cancelar",       // pt
    L"Область перемещения для {0}: перетащите для выбора / Esc — отмена",      // ru
    // 101
    L"The hotkey {0} belongs to Windows and every program; {1} is used instead.",           // en
    L"ホットキー {0} は Windows とすべてのプログラムのものです。代わりに {1} を使います。", // ja
    L"快捷键 {0} 由 Windows 和所有程序使用，改用 {1}。",                                    // zh-cn
    L"快速鍵 {0} 由 Windows 和所有程式使用，改用 {1}。",                                    // zh-tw
    L"단축키 {0}은(는) Windows와 모든 프로그램이 사용하므로 대신 {1}을(를) 사용합니다.",    // ko
    L"El atajo {0} pertenece a Windows y a todos los programas; se usa {1} en su lugar.",   // es
    L"Le raccourci {0} appartient à Windows et à tous les programmes ; {1} le remplace.",   // fr
    L"Das Tastenkürzel {0} gehört Windows und allen Programmen; stattdessen gilt {1}.",     // de
    L"O atalho {0} pertence ao Windows e a todos os programas; em seu lugar, usa-se {1}.",  // pt
    L"Сочетание клавиш {0} принадлежит Windows и всем программам; вместо него — {1}.",      // ru
    // 102
    L"Pinned by {0}: click removes it for every window of {1}",               // en
    L"{0} で固定中: クリックで {1} のすべてのウィンドウから解除",             // ja
    L"由 {0} 置顶：点击将为 {1} 的所有窗口解除",                              // zh-cn
    L"由 {0} 置頂：點擊將為 {1} 的所有視窗解除",                              // zh-tw
    L"{0}(으)로 고정됨: 클릭하면 {1}의 모든 창에서 해제",                     // ko
    L"Fijada por {0}: al hacer clic se quita para todas las ventanas de {1}", // es
    L"Épinglée par {0} : un clic la retire pour toutes les fenêtres de {1}",  // fr
    L"Angeheftet durch {0}: Klick hebt es für alle Fenster von {1} auf",      // de
    L"Fixada por {0}: clicar remove para todas as janelas de {1}",            // pt
    L"Закреплено правилом {0}: щелчок снимает его для всех окон {1}",         // ru
    // 103
    L"Pinned by {0}: click removes it for every window the rule matches",      // en
    L"{0} で固定中: クリックでこのルールに一致するすべてのウィンドウから解除", // ja
    L"由 {0} 置顶：点击将为该规则匹配的所有窗口解除",                          // zh-cn
    L"由 {0} 置頂：點擊將為此規則符合的所有視窗解除",                          // zh-tw
    L"{0}(으)로 고정됨: 클릭하면 이 규칙에 맞는 모든 창에서 해제",             // ko
    L"Fijada por {0}: al hacer clic se quita para todas las ventanas que coinciden con la regla", // es
    L"Épinglée par {0} : un clic la retire pour toutes les fenêtres visées par la règle", // fr
    L"Angeheftet durch {0}: Klick hebt es für alle Fenster auf, auf die die Regel passt", // de
    L"Fixada por {0}: clicar remove para todas as janelas que a regra abrange",           // pt
    L"Закреплено правилом {0}: щелчок снимает его для всех окон, подходящих под правило", // ru
    // 104
    L"Set by {0}: click removes it for every window of {1}",                       // en
    L"{0} で設定中: クリックで {1} のすべてのウィンドウから解除",                  // ja
    L"由 {0} 设置：点击将为 {1} 的所有窗口解除",                                   // zh-cn
    L"由 {0} 設定：點擊將為 {1} 的所有視窗解除",                                   // zh-tw
    L"{0}(으)로 설정됨: 클릭하면 {1}의 모든 창에서 해제",                          // ko
    L"Establecido por {0}: al hacer clic se quita para todas las ventanas de {1}", // es
    L"Défini par {0} : un clic le retire pour toutes les fenêtres de {1}",         // fr
    L"Festgelegt durch {0}: Klick hebt es für alle Fenster von {1} auf",           // de
    L"Definido por {0}: clicar remove para todas as janelas de {1}",               // pt
    L"Задано правилом {0}: щелчок снимает его для всех окон {1}",                  // ru
    // 105
    L"Set by {0}: click removes it for every window the rule matches",         // en
    L"{0} で設定中: クリックでこのルールに一致するすべてのウィンドウから解除", // ja
    L"由 {0} 设置：点击将为该规则匹配的所有窗口解除",                          // zh-cn
    L"由 {0} 設定：點擊將為此規則符合的所有視窗解除",                          // zh-tw
    L"{0}(으)로 설정됨: 클릭하면 이 규칙에 맞는 모든 창에서 해제",             // ko
    L"Establecido por {0}: al hacer clic se quita para todas las ventanas que coinciden con la "
    L"regla",                                                                             // es
    L"Défini par {0} : un clic le retire pour toutes les fenêtres visées par la règle",   // fr
    L"Festgelegt durch {0}: Klick hebt es für alle Fenster auf, auf die die Regel passt", // de
    L"Definido por {0}: clicar remove para todas as janelas que a regra abrange",         // pt
    L"Задано правилом {0}: щелчок снимает его для всех окон, подходящих под правило",     // ru
    // 106
    L"{0}\nstill pinned by the rule {1}.",                 // en
    L"{0}\nはルール {1} により引き続き固定されています。", // ja
    L"{0}\n仍由规则 {1} 置顶。",                           // zh-cn
    L"{0}\n仍由規則 {1} 置頂。",                           // zh-tw
    L"{0}\n규칙 {1}에 의해 여전히 고정되어 있습니다.",     // ko
    L"{0}\nSigue fijada por la regla {1}.",                // es
    L"{0}\nToujours épinglée par la règle {1}.",           // fr
    L"{0}\nWeiterhin angeheftet durch die Regel {1}.",     // de
    L"{0}\nContinua fixada pela regra {1}.",               // pt
    L"{0}\nПо-прежнему закреплено правилом {1}.",          // ru
    // 107
    L"{0}\nstill set by the rule {1}.",                    // en
    L"{0}\nはルール {1} により引き続き設定されています。", // ja
    L"{0}\n仍由规则 {1} 设置。",                           // zh-cn
    L"{0}\n仍由規則 {1} 設定。",                           // zh-tw
    L"{0}\n규칙 {1}에 의해 여전히 설정되어 있습니다.",     // ko
    L"{0}\nSigue establecido por la regla {1}.",           // es
    L"{0}\nToujours défini par la règle {1}.",             // fr
    L"{0}\nWeiterhin festgelegt durch die Regel {1}.",     // de
    L"{0}\nContinua definido pela regra {1}.",             // pt
    L"{0}\nПо-прежнему задано правилом {1}.",              // ru
    // 108
    L"Could not save \"Enable features\".",                      // en
    L"「機能を有効にする」を保存できませんでした。",             // ja
    L"无法保存“启用功能”。",                                     // zh-cn
    L"無法儲存「啟用功能」。",                                   // zh-tw
    L"'기능 사용'을 저장하지 못했습니다.",                       // ko
    L"No se pudo guardar «Activar funciones».",                  // es
    L"Impossible d'enregistrer « Activer les fonctions ».",      // fr
    L"„Funktionen aktivieren“ konnte nicht gespeichert werden.", // de
    L"Não foi possível guardar \"Ativar recursos\".",            // pt
    L"Не удалось сохранить «Включить функции».",                 // ru
    // 109
    L"Register / unregister opacity",             // en
    L"不透明度の登録と解除",                      // ja
    L"注册/解除不透明度",                         // zh-cn
    L"註冊/解除不透明度",                         // zh-tw
    L"불투명도 등록·해제",                        // ko
    L"Registrar o quitar opacidad",               // es
    L"Enregistrer ou désinscrire l'opacité",      // fr
    L"Deckkraft registrieren/aufheben",           // de
    L"Registrar ou desregistrar opacidade",       // pt
    L"Зарегистрировать или снять непрозрачность", // ru
    // 110
    L"{0}\nopacity set to {1}.",                // en
    L"{0}\nの不透明度を {1} に設定しました。",  // ja
    L"{0}\n的不透明度已设为 {1}。",             // zh-cn
    L"{0}\n的不透明度已設為 {1}。",             // zh-tw
    L"{0}\n불투명도를 {1}(으)로 지정했습니다.", // ko
    L"{0}\nOpacidad: {1}.",                     // es
    L"{0}\nOpacité : {1}.",                     // fr
    L"{0}\nDeckkraft: {1}.",                    // de
    L"{0}\nOpacidade: {1}.",                    // pt
    L"{0}\nНепрозрачность: {1}.",               // ru
    // 111
    L"{0}\nopacity cleared.",           // en
    L"{0}\nの不透明度を解除しました。", // ja
    L"{0}\n已清除不透明度。",           // zh-cn
    L"{0}\n已清除不透明度。",           // zh-tw
    L"{0}\n불투명도를 해제했습니다.",   // ko
    L"{0}\nOpacidad eliminada.",        // es
    L"{0}\nOpacité supprimée.",         // fr
    L"{0}\nDeckkraft aufgehoben.",      // de
    L"{0}\nOpacidade removida.",        // pt
    L"{0}\nНепрозрачность сброшена.",   // ru
    // 112
    L"{0}\nCould not save the opacity.",                // en
    L"{0}\nの不透明度を保存できませんでした。",         // ja
    L"{0}\n无法保存不透明度。",                         // zh-cn
    L"{0}\n無法儲存不透明度。",                         // zh-tw
    L"{0}\n불투명도를 저장하지 못했습니다.",            // ko
    L"{0}\nNo se pudo guardar la opacidad.",            // es
    L"{0}\nImpossible d'enregistrer l'opacité.",        // fr
    L"{0}\nDeckkraft konnte nicht gespeichert werden.", // de
    L"{0}\nNão foi possível guardar a opacidade.",      // pt
    L"{0}\nНе удалось сохранить непрозрачность.",       // ru
    // 113
    L"Opacity of {0}: drag the slider or use the arrow keys / "
    L"Enter or Confirm to accept / Esc to cancel", // en
    L"{0} の不透明度: スライダーをドラッグ、または矢印キー / "
    L"Enter または確定 / Esc でキャンセル", // ja
    L"{0} 的不透明度：拖动滑块或使用方向键 / Enter 或确定 / "
    L"Esc 取消", // zh-cn
    L"{0} 的不透明度：拖曳滑桿或使用方向鍵 / Enter 或確定 / "
    L"Esc 取消", // zh-tw
    L"{0}의 불투명도: 슬라이더 드래그 또는 화살표 키 / "
    L"Enter 또는 확인 / Esc 취소", // ko
    L"Opacidad de {0}: arrastre el control o use las flechas / "
    L"Enter o Aceptar / Esc cancelar", // es
    L"Opacité de {0} : glissez le curseur ou utilisez les flèches "
    L"/ Entrée ou Valider / Échap annuler", // fr
    L"Deckkraft für {0}: Regler ziehen oder Pfeiltasten / "
    L"Eingabe oder Bestätigen / Esc abbrechen", // de
    L"Opacidade de {0}: arraste o controle ou use as setas / "
    L"Enter ou Confirmar / Esc cancelar", // pt
    L"Непрозрачность для {0}: перетащите ползунок или нажмите "
    L"стрелки / Enter или ОК / Esc — отмена", // ru
    // 114
    L"Opacity of the window, 20 to 100%",            // en
    L"ウィンドウの不透明度（20〜100%）",             // ja
    L"窗口的不透明度（20–100%）",                    // zh-cn
    L"視窗的不透明度（20–100%）",                    // zh-tw
    L"창 불투명도(20~100%)",                         // ko
    L"Opacidad de la ventana, del 20 al 100\u00a0%", // es
    L"Opacité de la fenêtre, de 20 à 100\u00a0%",    // fr
    L"Deckkraft des Fensters, 20 bis 100\u00a0%",    // de
    L"Opacidade da janela, de 20 a 100%",            // pt
    L"Непрозрачность окна, от 20 до 100\u00a0%",     // ru
    // 115
    L"{0}%",       // en
    L"{0}%",       // ja
    L"{0}%",       // zh-cn
    L"{0}%",       // zh-tw
    L"{0}%",       // ko
    L"{0}\u00a0%", // es
    L"{0}\u00a0%", // fr
    L"{0}\u00a0%", // de
    L"{0}%",       // pt
    L"{0}\u00a0%", // ru
    // 116
    L"Delete: remove registration",  // en
    L"Delete キー: 解除",            // ja
    L"Delete 键：解除注册",          // zh-cn
    L"Delete 鍵：解除",              // zh-tw
    L"Delete 키: 해제",              // ko
    L"Supr: quitar registro",        // es
    L"Suppr : désinscrire",          // fr
    L"Entf: Registrierung aufheben", // de
    L"Delete: remover registro",     // pt
    L"Delete: снять регистрацию",    // ru
    // 117
    L"Tovalin is already running.",            // en
    L"Tovalin は既に実行中です。",             // ja
    L"Tovalin 已在运行。",                     // zh-cn
    L"Tovalin 已在執行。",                     // zh-tw
    L"Tovalin이 이미 실행 중입니다.",          // ko
    L"Tovalin ya se está ejecutando.",         // es
    L"Tovalin est déjà en cours d'exécution.", // fr
    L"Tovalin läuft bereits.",                 // de
    L"O Tovalin já está em execução.",         // pt
    L"Tovalin уже запущен.",                   // ru
    // 118
    L"{0}\nkept on top.",                   // en
    L"{0}\nを最前面に固定しました。",       // ja
    L"{0}\n已置顶。",                       // zh-cn
    L"{0}\n已置頂。",                       // zh-tw
    L"{0}\n항상 위에 고정했습니다.",        // ko
    L"{0}\nSe mantiene siempre visible.",   // es
    L"{0}\nMaintenue au premier plan.",     // fr
    L"{0}\nBleibt im Vordergrund.",         // de
    L"{0}\nMantida sempre visível.",        // pt
    L"{0}\nЗакреплено поверх других окон.", // ru
    // 119
    L"{0}\nno longer kept on top.",                   // en
    L"{0}\nの最前面固定を解除しました。",             // ja
    L"{0}\n已取消置顶。",                             // zh-cn
    L"{0}\n已取消置頂。",                             // zh-tw
    L"{0}\n항상 위 고정을 해제했습니다.",             // ko
    L"{0}\nYa no se mantiene siempre visible.",       // es
    L"{0}\nN'est plus maintenue au premier plan.",    // fr
    L"{0}\nBleibt nicht mehr im Vordergrund.",        // de
    L"{0}\nJá não é mantida sempre visível.",         // pt
    L"{0}\nБольше не закреплено поверх других окон.", // ru
    // 120
    L"No window matches {0}.",                 // en
    L"{0} に一致するウィンドウはありません。", // ja
    L"没有与 {0} 匹配的窗口。",                // zh-cn
    L"沒有與 {0} 相符的視窗。",                // zh-tw
    L"{0}와(과) 일치하는 창이 없습니다.",      // ko
    L"Ninguna ventana coincide con {0}.",      // es
    L"Aucune fenêtre ne correspond à {0}.",    // fr
    L"Kein Fenster passt zu {0}.",             // de
    L"Nenhuma janela corresponde a {0}.",      // pt
    L"Нет окна, подходящего под {0}.",         // ru
    // 121
    L"{0} windows match {1}; none was changed.",                            // en
    L"{1} に一致するウィンドウが {0} 個あります。どれも変更していません。", // ja
    L"有 {0} 个窗口与 {1} 匹配，均未更改。",                                // zh-cn
    L"有 {0} 個視窗與 {1} 相符，皆未變更。",                                // zh-tw
    L"{1}와(과) 일치하는 창이 {0}개입니다. 아무것도 변경하지 않았습니다.",  // ko
    L"{0} ventanas coinciden con {1}; no se cambió ninguna.",               // es
    L"{0} fenêtres correspondent à {1}\u00a0; aucune n'a été modifiée.",    // fr
    L"{0} Fenster passen zu {1}; keines wurde geändert.",                   // de
    L"{0} janelas correspondem a {1}; nenhuma foi alterada.",               // pt
    L"Под {1} подходят окна: {0}; ни одно не изменено.",                    // ru
    // 122
    L"Tovalin is not running.",                 // en
    L"Tovalin は実行されていません。",          // ja
    L"Tovalin 未在运行。",                      // zh-cn
    L"Tovalin 未在執行。",                      // zh-tw
    L"Tovalin이 실행 중이 아닙니다.",           // ko
    L"Tovalin no se está ejecutando.",          // es
    L"Tovalin n'est pas en cours d'exécution.", // fr
    L"Tovalin läuft nicht.",                    // de
    L"O Tovalin não está em execução.",         // pt
    L"Tovalin не запущен.",                     // ru
    // 123
    L"Bad arguments. \"tovalin.exe --help\" lists the commands.",                      // en
    L"引数が正しくありません。コマンドの一覧は「tovalin.exe --help」で表示されます。", // ja
    L"参数有误。“tovalin.exe --help”列出所有命令。",                                   // zh-cn
    L"引數有誤。「tovalin.exe --help」會列出所有命令。",                               // zh-tw
    L"인수가 잘못되었습니다. 'tovalin.exe --help'로 명령 목록을 볼 수 있습니다.",      // ko
    L"Argumentos incorrectos. «tovalin.exe --help» muestra los comandos.",             // es
    L"Arguments incorrects. « tovalin.exe --help » liste les commandes.",              // fr
    L"Ungültige Argumente. „tovalin.exe --help“ zeigt die Befehle.",                   // de
    L"Argumentos inválidos. \"tovalin.exe --help\" lista os comandos.",                // pt
    L"Неверные аргументы. «tovalin.exe --help» выводит список команд.",                // ru
    // 124
    L"Tovalin is busy (its menu, a picker or About is open) and did nothing.", // en
    L"Tovalin は使用中です "
    L"(メニュー、ピッカー、またはバージョン情報が開いています)。何も行いませんでした。", // ja
    L"Tovalin 正忙（菜单、选取器或“关于”已打开），未执行任何操作。",                     // zh-cn
    L"Tovalin 忙碌中（功能表、選取器或「關於」已開啟），未執行任何操作。",               // zh-tw
    L"Tovalin이 사용 중입니다(메뉴, 선택기 또는 정보 창이 열려 있음). 아무것도 하지 않았습니다.", // ko
    L"Tovalin está ocupado (su menú, un selector o Acerca de está abierto) y no hizo nada.", // es
    L"Tovalin est occupé (son menu, un sélecteur ou À propos est ouvert) et n'a rien fait.", // fr
    L"Tovalin ist beschäftigt (sein Menü, eine Auswahl oder Info ist offen) und hat nichts getan.", // de
    L"O Tovalin está ocupado (o menu, um seletor ou Sobre está aberto) e não fez nada.", // pt
    L"Tovalin занят (открыто его меню, выбор или «О программе») и ничего не сделал.",    // ru
    // 125
    L"Tovalin runs as administrator and takes no commands from this program.", // en
    L"Tovalin は管理者として実行されているため、このプログラムからのコマンドを受け付けません。", // ja
    L"Tovalin 以管理员身份运行，不接受此程序的命令。",                              // zh-cn
    L"Tovalin 以系統管理員身分執行，不接受此程式的命令。",                          // zh-tw
    L"Tovalin이 관리자 권한으로 실행 중이므로 이 프로그램의 명령을 받지 않습니다.", // ko
    L"Tovalin se ejecuta como administrador y no acepta órdenes de este programa.", // es
    L"Tovalin s'exécute en tant qu'administrateur et n'accepte pas de commandes de ce programme.", // fr
    L"Tovalin läuft als Administrator und nimmt von diesem Programm keine Befehle an.",   // de
    L"O Tovalin é executado como administrador e não aceita comandos deste programa.",    // pt
    L"Tovalin запущен от имени администратора и не принимает команды от этой программы.", // ru
    // 126
    L"Rules applied.",         // en
    L"ルールを適用しました。", // ja
    L"已应用规则。",           // zh-cn
    L"已套用規則。",           // zh-tw
    L"규칙을 적용했습니다.",   // ko
    L"Reglas aplicadas.",      // es
    L"Règles appliquées.",     // fr
    L"Regeln angewendet.",     // de
    L"Regras aplicadas.",      // pt
    L"Правила применены.",     // ru
    // 127
    L"Features enabled.",               // en
    L"機能を有効にしました。",          // ja
    L"已启用功能。",                    // zh-cn
    L"已啟用功能。",                    // zh-tw
    L"기능을 사용하도록 설정했습니다.", // ko
    L"Funciones activadas.",            // es
    L"Fonctions activées.",             // fr
    L"Funktionen aktiviert.",           // de
    L"Recursos ativados.",              // pt
    L"Функции включены.",               // ru
    // 128
    L"Features disabled.",                   // en
    L"機能を無効にしました。",               // ja
    L"已停用功能。",                         // zh-cn
    L"已停用功能。",                         // zh-tw
    L"기능을 사용하지 않도록 설정했습니다.", // ko
    L"Funciones desactivadas.",              // es
    L"Fonctions désactivées.",               // fr
    L"Funktionen deaktiviert.",              // de
    L"Recursos desativados.",                // pt
    L"Функции выключены.",                   // ru
    // 129
    L"config.txt read again.",            // en
    L"config.txt を読み込み直しました。", // ja
    L"已重新读取 config.txt。",           // zh-cn
    L"已重新讀取 config.txt。",           // zh-tw
    L"config.txt를 다시 읽었습니다.",     // ko
    L"config.txt leído de nuevo.",        // es
    L"config.txt relu.",                  // fr
    L"config.txt neu gelesen.",           // de
    L"config.txt lido novamente.",        // pt
    L"config.txt прочитан заново.",       // ru
    // 130
    L"Tovalin has ended.",       // en
    L"Tovalin を終了しました。", // ja
    L"Tovalin 已退出。",         // zh-cn
    L"Tovalin 已結束。",         // zh-tw
    L"Tovalin을 종료했습니다.",  // ko
    L"Tovalin ha terminado.",    // es
    L"Tovalin s'est arrêté.",    // fr
    L"Tovalin wurde beendet.",   // de
    L"O Tovalin terminou.",      // pt
    L"Tovalin завершён.",        // ru
    // 131
    L"Usage: tovalin.exe VERB [WINDOW] [VALUE]\nCommands to the running Tovalin:\n\n  pin WINDOW   "
    L"         keep the window on top\n  unpin WINDOW          stop keeping it on top\n  toggle "
    L"WINDOW         pin or unpin it\n  opacity WINDOW N|off  show it at N % (20 to 100), or "
    L"remove its opacity\n  through WINDOW on|off register (on) or unregister (off) "
    L"click-through\n  apply                 apply the rules now\n  enable | disable      switch "
    L"Enable features on or off\n  reload                read config.txt again\n  exit             "
    L"     end Tovalin\n  list                  one line per window: handle, title, program, "
    L"pinned, min, max, region, position, opacity\n\nWINDOW: --active (the window in front), "
    L"--title TEXT (that title, else the only title that contains it), --exe NAME (every window of "
    L"the program), --hwnd 0x...\n\nExit codes: 0 done; 1 no window matched; 2 more than one "
    L"window matched; 3 Tovalin is not running; 4 the save failed or the window belongs to an "
    L"elevated program; 5 bad arguments; 6 Tovalin is busy; 7 Tovalin runs "
    L"elevated.\n\nMaintenance: --install-startup, --remove-startup, --remove-data", // en
    L"使い方: tovalin.exe VERB [WINDOW] [VALUE]\n実行中の Tovalin へのコマンド:\n\n  pin WINDOW    "
    L"        ウィンドウを最前面に固定\n  unpin WINDOW          最前面の固定を解除\n  toggle "
    L"WINDOW         固定と解除を切り替え\n  opacity WINDOW N|off  N % (20～100) で表示、off "
    L"で不透明度を解除\n  through WINDOW on|off クリック透過を登録 (on) または解除 (off)\n  apply  "
    L"               今すぐルールを適用\n  enable | disable      "
    L"「機能を有効にする」をオンまたはオフ\n  reload                config.txt を読み込み直す\n  "
    L"exit                  Tovalin を終了\n  list                  ウィンドウごとに 1 行: "
    L"handle、title、program、pinned、min、max、region、position、opacity\n\nWINDOW: --active "
    L"(最前面のウィンドウ)、--title TEXT (そのタイトル、なければそれを含む唯一のタイトル)、--exe "
    L"NAME (そのプログラムのすべてのウィンドウ)、--hwnd 0x...\n\n終了コード: 0 完了、1 "
    L"一致するウィンドウなし、2 複数のウィンドウが一致、3 Tovalin が実行されていない、4 "
    L"保存に失敗したか管理者として実行中のプログラムのウィンドウ、5 引数が正しくない、6 Tovalin "
    L"が使用中、7 Tovalin が管理者として実行中。\n\nメンテナンス: "
    L"--install-startup、--remove-startup、--remove-data", // ja
    L"用法：tovalin.exe VERB [WINDOW] [VALUE]\n发给正在运行的 Tovalin 的命令：\n\n  pin WINDOW     "
    L"       将窗口置顶\n  unpin WINDOW          取消置顶\n  toggle WINDOW         "
    L"置顶或取消置顶\n  opacity WINDOW N|off  以 N%（20 到 100）显示，off 取消不透明度\n  through "
    L"WINDOW on|off 注册（on）或解除（off）点击穿透\n  apply                 立即应用规则\n  "
    L"enable | disable      打开或关闭“启用功能”\n  reload                重新读取 config.txt\n  "
    L"exit                  退出 Tovalin\n  list                  "
    L"每个窗口一行：handle、title、program、pinned、min、max、region、position、opacity\n\nWINDOW："
    L"--active（前台窗口）、--title TEXT（该标题，否则为唯一包含它的标题）、--exe "
    L"NAME（该程序的所有窗口）、--hwnd 0x...\n\n退出代码：0 完成；1 没有匹配的窗口；2 "
    L"多个窗口匹配；3 Tovalin 未运行；4 保存失败或窗口属于以管理员身份运行的程序；5 参数有误；6 "
    L"Tovalin 正忙；7 Tovalin "
    L"以管理员身份运行。\n\n维护：--install-startup、--remove-startup、--remove-data", // zh-cn
    L"用法：tovalin.exe VERB [WINDOW] [VALUE]\n傳給執行中 Tovalin 的命令：\n\n  pin WINDOW         "
    L"   將視窗置頂\n  unpin WINDOW          取消置頂\n  toggle WINDOW         置頂或取消置頂\n  "
    L"opacity WINDOW N|off  以 N%（20 到 100）顯示，off 取消不透明度\n  through WINDOW on|off "
    L"註冊（on）或解除（off）點擊穿透\n  apply                 立即套用規則\n  enable | disable    "
    L"  開啟或關閉「啟用功能」\n  reload                重新讀取 config.txt\n  exit                "
    L"  結束 Tovalin\n  list                  "
    L"每個視窗一行：handle、title、program、pinned、min、max、region、position、opacity\n\nWINDOW："
    L"--active（前景視窗）、--title TEXT（該標題，否則為唯一包含它的標題）、--exe "
    L"NAME（該程式的所有視窗）、--hwnd 0x...\n\n結束代碼：0 完成；1 沒有相符的視窗；2 "
    L"多個視窗相符；3 Tovalin 未執行；4 儲存失敗或視窗屬於以系統管理員身分執行的程式；5 "
    L"引數有誤；6 Tovalin 忙碌中；7 Tovalin "
    L"以系統管理員身分執行。\n\n維護：--install-startup、--remove-startup、--remove-data", // zh-tw
    L"사용법: tovalin.exe VERB [WINDOW] [VALUE]\n실행 중인 Tovalin에 보내는 명령:\n\n  pin WINDOW  "
    L"          창을 항상 위에 고정\n  unpin WINDOW          항상 위 고정 해제\n  toggle WINDOW    "
    L"     고정 또는 해제\n  opacity WINDOW N|off  N %(20~100)로 표시, off는 불투명도 해제\n  "
    L"through WINDOW on|off 클릭 통과 등록(on) 또는 해제(off)\n  apply                 지금 규칙 "
    L"적용\n  enable | disable      '기능 사용' 켜기 또는 끄기\n  reload                config.txt "
    L"다시 읽기\n  exit                  Tovalin 종료\n  list                  창마다 한 줄: "
    L"handle, title, program, pinned, min, max, region, position, opacity\n\nWINDOW: --active(앞에 "
    L"있는 창), --title TEXT(그 제목, 없으면 그것을 포함하는 유일한 제목), --exe NAME(그 "
    L"프로그램의 모든 창), --hwnd 0x...\n\n종료 코드: 0 완료, 1 일치하는 창 없음, 2 여러 창이 "
    L"일치, 3 Tovalin이 실행 중이 아님, 4 저장 실패 또는 관리자 권한 프로그램의 창, 5 잘못된 인수, "
    L"6 Tovalin 사용 중, 7 Tovalin이 관리자 권한으로 실행 중.\n\n유지 관리: --install-startup, "
    L"--remove-startup, --remove-data", // ko
    L"Uso: tovalin.exe VERB [WINDOW] [VALUE]\nÓrdenes para el Tovalin en ejecución:\n\n  pin "
    L"WINDOW            mantener la ventana siempre visible\n  unpin WINDOW          dejar de "
    L"mantenerla visible\n  toggle WINDOW         fijarla o soltarla\n  opacity WINDOW N|off  "
    L"mostrarla al N\u00a0% (20 a 100), u off para quitar la opacidad\n  through WINDOW on|off "
    L"registrar (on) o quitar (off) el clic a través\n  apply                 aplicar las reglas "
    L"ahora\n  enable | disable      activar o desactivar las funciones\n  reload                "
    L"leer de nuevo config.txt\n  exit                  terminar Tovalin\n  list                  "
    L"una línea por ventana: handle, title, program, pinned, min, max, region, position, "
    L"opacity\n\nWINDOW: --active (la ventana en primer plano), --title TEXTO (ese título, si no "
    L"el único que lo contiene), --exe NOMBRE (todas las ventanas del programa), --hwnd "
    L"0x...\n\nCódigos de salida: 0 hecho; 1 ninguna ventana coincide; 2 coincide más de una "
    L"ventana; 3 Tovalin no se está ejecutando; 4 falló el guardado o la ventana es de un programa "
    L"elevado; 5 argumentos incorrectos; 6 Tovalin está ocupado; 7 Tovalin se ejecuta "
    L"elevado.\n\nMantenimiento: --install-startup, --remove-startup, --remove-data", // es
    L"Utilisation\u00a0: tovalin.exe VERB [WINDOW] [VALUE]\nCommandes pour le Tovalin en cours "
    L"d'exécution\u00a0:\n\n  pin WINDOW            maintenir la fenêtre au premier plan\n  unpin "
    L"WINDOW          ne plus la maintenir au premier plan\n  toggle WINDOW         l'épingler ou "
    L"la libérer\n  opacity WINDOW N|off  l'afficher à N\u00a0% (20 à 100), ou off pour retirer "
    L"l'opacité\n  through WINDOW on|off enregistrer (on) ou désinscrire (off) le clic "
    L"traversant\n  apply                 appliquer les règles maintenant\n  enable | disable      "
    L"activer ou désactiver les fonctions\n  reload                relire config.txt\n  exit       "
    L"           quitter Tovalin\n  list                  une ligne par fenêtre\u00a0: handle, "
    L"title, program, pinned, min, max, region, position, opacity\n\nWINDOW\u00a0: --active (la "
    L"fenêtre au premier plan), --title TEXTE (ce titre, sinon le seul qui le contient), --exe NOM "
    L"(toutes les fenêtres du programme), --hwnd 0x...\n\nCodes de sortie\u00a0: 0 fait\u00a0; 1 "
    L"aucune fenêtre ne correspond\u00a0; 2 plusieurs fenêtres correspondent\u00a0; 3 Tovalin "
    L"n'est pas lancé\u00a0; 4 l'enregistrement a échoué ou la fenêtre appartient à un programme "
    L"élevé\u00a0; 5 arguments incorrects\u00a0; 6 Tovalin est occupé\u00a0; 7 Tovalin s'exécute "
    L"en administrateur.\n\nMaintenance\u00a0: --install-startup, --remove-startup, --remove-data", // fr
    L"Aufruf: tovalin.exe VERB [WINDOW] [VALUE]\nBefehle an das laufende Tovalin:\n\n  pin WINDOW  "
    L"          Fenster im Vordergrund halten\n  unpin WINDOW          nicht mehr im Vordergrund "
    L"halten\n  toggle WINDOW         anheften oder lösen\n  opacity WINDOW N|off  mit N\u00a0% "
    L"(20 bis 100) zeigen, off entfernt die Deckkraft\n  through WINDOW on|off Durchklicken "
    L"registrieren (on) oder aufheben (off)\n  apply                 Regeln jetzt anwenden\n  "
    L"enable | disable      Funktionen ein- oder ausschalten\n  reload                config.txt "
    L"neu lesen\n  exit                  Tovalin beenden\n  list                  eine Zeile je "
    L"Fenster: handle, title, program, pinned, min, max, region, position, opacity\n\nWINDOW: "
    L"--active (das Fenster im Vordergrund), --title TEXT (dieser Titel, sonst der einzige, der "
    L"ihn enthält), --exe NAME (jedes Fenster des Programms), --hwnd 0x...\n\nExitcodes: 0 "
    L"erledigt; 1 kein Fenster passt; 2 mehr als ein Fenster passt; 3 Tovalin läuft nicht; 4 "
    L"Speichern fehlgeschlagen oder Fenster eines Programms mit Administratorrechten; 5 ungültige "
    L"Argumente; 6 Tovalin ist beschäftigt; 7 Tovalin läuft mit Administratorrechten.\n\nWartung: "
    L"--install-startup, --remove-startup, --remove-data", // de
    L"Uso: tovalin.exe VERB [WINDOW] [VALUE]\nComandos para o Tovalin em execução:\n\n  pin WINDOW "
    L"           manter a janela sempre visível\n  unpin WINDOW          deixar de mantê-la "
    L"visível\n  toggle WINDOW         fixar ou soltar\n  opacity WINDOW N|off  mostrar a N% (20 a "
    L"100), ou off para remover a opacidade\n  through WINDOW on|off registrar (on) ou "
    L"desregistrar (off) o clique através\n  apply                 aplicar as regras agora\n  "
    L"enable | disable      ativar ou desativar os recursos\n  reload                ler "
    L"config.txt novamente\n  exit                  encerrar o Tovalin\n  list                  "
    L"uma linha por janela: handle, title, program, pinned, min, max, region, position, "
    L"opacity\n\nWINDOW: --active (a janela em primeiro plano), --title TEXTO (esse título, senão "
    L"o único que o contém), --exe NOME (todas as janelas do programa), --hwnd 0x...\n\nCódigos de "
    L"saída: 0 feito; 1 nenhuma janela corresponde; 2 mais de uma janela corresponde; 3 o Tovalin "
    L"não está em execução; 4 falha ao guardar ou janela de um programa elevado; 5 argumentos "
    L"inválidos; 6 o Tovalin está ocupado; 7 o Tovalin é executado elevado.\n\nManutenção: "
    L"--install-startup, --remove-startup, --remove-data", // pt
    L"Использование: tovalin.exe VERB [WINDOW] [VALUE]\nКоманды запущенному Tovalin:\n\n  pin "
    L"WINDOW            закрепить окно поверх других\n  unpin WINDOW          открепить окно\n  "
    L"toggle WINDOW         закрепить или открепить\n  opacity WINDOW N|off  показывать на "
    L"N\u00a0% (от 20 до 100), off убирает непрозрачность\n  through WINDOW on|off "
    L"зарегистрировать (on) или снять (off) сквозной щелчок\n  apply                 применить "
    L"правила сейчас\n  enable | disable      включить или выключить функции\n  reload             "
    L"   заново прочитать config.txt\n  exit                  завершить Tovalin\n  list            "
    L"      по строке на окно: handle, title, program, pinned, min, max, region, position, "
    L"opacity\n\nWINDOW: --active (окно на переднем плане), --title ТЕКСТ (этот заголовок, иначе "
    L"единственный, содержащий его), --exe ИМЯ (все окна программы), --hwnd 0x...\n\nКоды выхода: "
    L"0 выполнено; 1 нет подходящего окна; 2 подходит больше одного окна; 3 Tovalin не запущен; 4 "
    L"не удалось сохранить или окно программы с правами администратора; 5 неверные аргументы; 6 "
    L"Tovalin занят; 7 Tovalin запущен от имени администратора.\n\nОбслуживание: "
    L"--install-startup, --remove-startup, --remove-data", // ru
    // 132
    L"Rules…",   // en
    L"ルール…",  // ja
    L"规则…",    // zh-cn
    L"規則…",    // zh-tw
    L"규칙…",    // ko
    L"Reglas…",  // es
    L"Règles…",  // fr
    L"Regeln…",  // de
    L"Regras…",  // pt
    L"Правила…", // ru
    // 133
    L"Tovalin rules",     // en
    L"Tovalin のルール",  // ja
    L"Tovalin 规则",      // zh-cn
    L"Tovalin 規則",      // zh-tw
    L"Tovalin 규칙",      // ko
    L"Reglas de Tovalin", // es
    L"Règles de Tovalin", // fr
    L"Tovalin-Regeln",    // de
    L"Regras do Tovalin", // pt
    L"Правила Tovalin",   // ru
    // 134
    L"Pattern",  // en
    L"パターン", // ja
    L"匹配模式", // zh-cn
    L"比對模式", // zh-tw
    L"패턴",     // ko
    L"Patrón",   // es
    L"Motif",    // fr
    L"Muster",   // de
    L"Padrão",   // pt
    L"Шаблон",   // ru
    // 135
    L"Program",    // en
    L"プログラム", // ja
    L"程序",       // zh-cn
    L"程式",       // zh-tw
    L"프로그램",   // ko
    L"Programa",   // es
    L"Programme",  // fr
    L"Programm",   // de
    L"Programa",   // pt
    L"Программа",  // ru
    // 136
    L"Windows",      // en
    L"ウィンドウ数", // ja
    L"窗口数",       // zh-cn
    L"視窗數",       // zh-tw
    L"창 수",        // ko
    L"Ventanas",     // es
    L"Fenêtres",     // fr
    L"Fenster",      // de
    L"Janelas",      // pt
    L"Окна",         // ru
    // 137
    L"Always on top",        // en
    L"常に手前",             // ja
    L"始终置顶",             // zh-cn
    L"始終置頂",             // zh-tw
    L"항상 맨 앞",           // ko
    L"Siempre encima",       // es
    L"Au premier plan",      // fr
    L"Immer im Vordergrund", // de
    L"Sempre no topo",       // pt
    L"Поверх всех",          // ru
    // 138
    L"Minimum size",       // en
    L"下限サイズ",         // ja
    L"下限尺寸",           // zh-cn
    L"下限尺寸",           // zh-tw
    L"하한 크기",          // ko
    L"Tamaño mínimo",      // es
    L"Taille minimale",    // fr
    L"Mindestgröße",       // de
    L"Tamanho mínimo",     // pt
    L"Минимальный размер", // ru
    // 139
    L"Maximum size",        // en
    L"上限サイズ",          // ja
    L"上限尺寸",            // zh-cn
    L"上限尺寸",            // zh-tw
    L"상한 크기",           // ko
    L"Tamaño máximo",       // es
    L"Taille maximale",     // fr
    L"Höchstgröße",         // de
    L"Tamanho máximo",      // pt
    L"Максимальный размер", // ru
    // 140
    L"Move region",         // en
    L"移動範囲",            // ja
    L"移动范围",            // zh-cn
    L"移動範圍",            // zh-tw
    L"이동 범위",           // ko
    L"Zona de movimiento",  // es
    L"Zone de déplacement", // fr
    L"Bewegungsbereich",    // de
    L"Área de movimento",   // pt
    L"Область перемещения", // ru
    // 141
    L"Initial position",  // en
    L"初期位置",          // ja
    L"初始位置",          // zh-cn
    L"初始位置",          // zh-tw
    L"초기 위치",         // ko
    L"Posición inicial",  // es
    L"Position initiale", // fr
    L"Anfangsposition",   // de
    L"Posição inicial",   // pt
    L"Начальная позиция", // ru
    // 142
    L"Opacity",        // en
    L"不透明度",       // ja
    L"不透明度",       // zh-cn
    L"不透明度",       // zh-tw
    L"불투명도",       // ko
    L"Opacidad",       // es
    L"Opacité",        // fr
    L"Deckkraft",      // de
    L"Opacidade",      // pt
    L"Непрозрачность", // ru
    // 143
    L"Settings",      // en
    L"設定",          // ja
    L"设置",          // zh-cn
    L"設定",          // zh-tw
    L"설정",          // ko
    L"Ajustes",       // es
    L"Paramètres",    // fr
    L"Einstellungen", // de
    L"Configurações", // pt
    L"Настройки",     // ru
    // 144
    L"Value",    // en
    L"値",       // ja
    L"值",       // zh-cn
    L"值",       // zh-tw
    L"값",       // ko
    L"Valor",    // es
    L"Valeur",   // fr
    L"Wert",     // de
    L"Valor",    // pt
    L"Значение", // ru
    // 145
    L"&Add…",        // en
    L"追加(&A)…",    // ja
    L"添加(&A)…",    // zh-cn
    L"新增(&A)…",    // zh-tw
    L"추가(&A)…",    // ko
    L"&Añadir…",     // es
    L"&Ajouter…",    // fr
    L"&Hinzufügen…", // de
    L"&Adicionar…",  // pt
    L"&Добавить…",   // ru
    // 146
    L"&Edit…",       // en
    L"編集(&E)…",    // ja
    L"编辑(&E)…",    // zh-cn
    L"編輯(&E)…",    // zh-tw
    L"편집(&E)…",    // ko
    L"&Editar…",     // es
    L"&Modifier…",   // fr
    L"&Bearbeiten…", // de
    L"&Editar…",     // pt
    L"&Изменить…",   // ru
    // 147
    L"Dupli&cate",   // en
    L"複製(&C)",     // ja
    L"复制(&C)",     // zh-cn
    L"複製(&C)",     // zh-tw
    L"복제(&C)",     // ko
    L"Dupli&car",    // es
    L"D&upliquer",   // fr
    L"&Duplizieren", // de
    L"D&uplicar",    // pt
    L"Ду&блировать", // ru
    // 148
    L"&Remove",    // en
    L"削除(&R)",   // ja
    L"删除(&R)",   // zh-cn
    L"刪除(&R)",   // zh-tw
    L"삭제(&R)",   // ko
    L"&Quitar",    // es
    L"&Supprimer", // fr
    L"&Entfernen", // de
    L"&Remover",   // pt
    L"&Удалить",   // ru
    // 149
    L"Move &up",   // en
    L"上へ(&U)",   // ja
    L"上移(&U)",   // zh-cn
    L"上移(&U)",   // zh-tw
    L"위로(&U)",   // ko
    L"S&ubir",     // es
    L"Mon&ter",    // fr
    L"Nach &oben", // de
    L"&Subir",     // pt
    L"В&верх",     // ru
    // 150
    L"Move &down",  // en
    L"下へ(&D)",    // ja
    L"下移(&D)",    // zh-cn
    L"下移(&D)",    // zh-tw
    L"아래로(&D)",  // ko
    L"&Bajar",      // es
    L"Descen&dre",  // fr
    L"Nach &unten", // de
    L"&Descer",     // pt
    L"В&низ",       // ru
    // 151
    L"U&ndo",         // en
    L"元に戻す(&N)",  // ja
    L"撤销(&N)",      // zh-cn
    L"復原(&N)",      // zh-tw
    L"실행 취소(&N)", // ko
    L"&Deshacer",     // es
    L"A&nnuler",      // fr
    L"&Rückgängig",   // de
    L"Desfa&zer",     // pt
    L"&Отменить",     // ru
    // 152
    L"The order counts: of two equal matches the earlier rule applies, and windows pinned by an "
    L"earlier rule stay above those pinned by a later one.", // en
    L"順序に意味があります。同じ強さで一致するルールは先のものが適用され、先のルールで固定したウィ"
    L"ンドウは後のルールのものより手前に表示されます。", // ja
    L"顺序有意义：同等匹配时先出现的规则生效，由前面规则置顶的窗口始终位于后面规则置顶的窗口之上。", // zh-cn
    L"順序有意義：同等比對時先出現的規則生效，由前面規則置頂的視窗始終位於後面規則置頂的視窗之上。", // zh-tw
    L"순서가 중요합니다. 같은 정도로 일치하면 앞의 규칙이 적용되고, 앞 규칙으로 고정한 창은 뒤 "
    L"규칙으로 고정한 창보다 앞에 놓입니다.", // ko
    L"El orden cuenta: entre dos coincidencias iguales se aplica la regla anterior, y las ventanas "
    L"fijadas por una regla anterior quedan por encima de las de una posterior.", // es
    L"L'ordre compte : de deux correspondances égales, la règle la plus haute s'applique, et les "
    L"fenêtres épinglées par une règle plus haute restent au-dessus de celles d'une règle plus "
    L"basse.", // fr
    L"Die Reihenfolge zählt: Von zwei gleich guten Treffern gilt die frühere Regel, und Fenster "
    L"einer früheren Regel bleiben über denen einer späteren.", // de
    L"A ordem conta: entre duas correspondências iguais vale a regra anterior, e as janelas "
    L"fixadas por uma regra anterior ficam acima das de uma posterior.", // pt
    L"Порядок важен: из двух равных совпадений действует правило выше, а окна, закреплённые "
    L"правилом выше, остаются над окнами правила ниже.", // ru
    // 153
    L"not applied",     // en
    L"適用外",          // ja
    L"不生效",          // zh-cn
    L"不生效",          // zh-tw
    L"적용 안 됨",      // ko
    L"no se aplica",    // es
    L"non appliquée",   // fr
    L"nicht angewandt", // de
    L"não aplicada",    // pt
    L"не действует",    // ru
    // 154
    L"Edit rule",         // en
    L"ルールの編集",      // ja
    L"编辑规则",          // zh-cn
    L"編輯規則",          // zh-tw
    L"규칙 편집",         // ko
    L"Editar regla",      // es
    L"Modifier la règle", // fr
    L"Regel bearbeiten",  // de
    L"Editar regra",      // pt
    L"Изменение правила", // ru
    // 155
    L"New rule",       // en
    L"新しいルール",   // ja
    L"新建规则",       // zh-cn
    L"新增規則",       // zh-tw
    L"새 규칙",        // ko
    L"Nueva regla",    // es
    L"Nouvelle règle", // fr
    L"Neue Regel",     // de
    L"Nova regra",     // pt
    L"Новое правило",  // ru
    // 156
    L"&Pattern:",      // en
    L"パターン(&P):",  // ja
    L"匹配模式(&P)：", // zh-cn
    L"比對模式(&P)：", // zh-tw
    L"패턴(&P):",      // ko
    L"&Patrón:",       // es
    L"&Motif :",       // fr
    L"&Muster:",       // de
    L"&Padrão:",       // pt
    L"&Шаблон:",       // ru
    // 157
    L"Pick a window",       // en
    L"ウィンドウを選ぶ",    // ja
    L"选取窗口",            // zh-cn
    L"選取視窗",            // zh-tw
    L"창 선택",             // ko
    L"Elegir una ventana",  // es
    L"Choisir une fenêtre", // fr
    L"Fenster wählen",      // de
    L"Escolher uma janela", // pt
    L"Выбрать окно",        // ru
    // 158
    L"Press here, drag the pointer onto a window and release; Esc cancels.",                // en
    L"ここを押したままウィンドウの上へドラッグして離します。Esc で取り消し。",              // ja
    L"在此按住，将指针拖到窗口上后松开；按 Esc 取消。",                                     // zh-cn
    L"在此按住，將指標拖到視窗上後放開；按 Esc 取消。",                                     // zh-tw
    L"여기를 누른 채 창 위로 끌어 놓으세요. Esc를 누르면 취소됩니다.",                      // ko
    L"Pulse aquí, arrastre el puntero sobre una ventana y suelte; Esc cancela.",            // es
    L"Appuyez ici, faites glisser le pointeur sur une fenêtre et relâchez ; Échap annule.", // fr
    L"Hier drücken, den Zeiger auf ein Fenster ziehen und loslassen; Esc bricht ab.",       // de
    L"Pressione aqui, arraste o ponteiro até uma janela e solte; Esc cancela.",             // pt
    L"Нажмите здесь, перетащите указатель на окно и отпустите; Esc — отмена.",              // ru
    // 159
    L"P&rogram:",       // en
    L"プログラム(&R):", // ja
    L"程序(&R)：",      // zh-cn
    L"程式(&R)：",      // zh-tw
    L"프로그램(&R):",   // ko
    L"P&rograma:",      // es
    L"P&rogramme :",    // fr
    L"P&rogramm:",      // de
    L"P&rograma:",      // pt
    L"П&рограмма:",     // ru
    // 160
    L"Open windows it matches:",          // en
    L"一致する開いているウィンドウ:",     // ja
    L"匹配的已打开窗口：",                // zh-cn
    L"符合的已開啟視窗：",                // zh-tw
    L"일치하는 열린 창:",                 // ko
    L"Ventanas abiertas que coinciden:",  // es
    L"Fenêtres ouvertes concernées :",    // fr
    L"Passende offene Fenster:",          // de
    L"Janelas abertas que correspondem:", // pt
    L"Подходящие открытые окна:",         // ru
    // 161
    L"(No open window matches)",               // en
    L"(一致するウィンドウなし)",               // ja
    L"（没有匹配的窗口）",                     // zh-cn
    L"（沒有符合的視窗）",                     // zh-tw
    L"(일치하는 창 없음)",                     // ko
    L"(Ninguna ventana abierta coincide)",     // es
    L"(Aucune fenêtre ouverte ne correspond)", // fr
    L"(Kein offenes Fenster passt)",           // de
    L"(Nenhuma janela aberta corresponde)",    // pt
    L"(Нет подходящих окон)",                  // ru
    // 162
    L"{0} — from another rule: {1}",       // en
    L"{0} — 別のルールが優先: {1}",        // ja
    L"{0} — 由其他规则决定：{1}",          // zh-cn
    L"{0} — 由其他規則決定：{1}",          // zh-tw
    L"{0} — 다른 규칙이 우선: {1}",        // ko
    L"{0} — de otra regla: {1}",           // es
    L"{0} — d'une autre règle : {1}",      // fr
    L"{0} — aus einer anderen Regel: {1}", // de
    L"{0} — de outra regra: {1}",          // pt
    L"{0} — от другого правила: {1}",      // ru
    // 163
    L"Choose…",   // en
    L"選ぶ…",     // ja
    L"选取…",     // zh-cn
    L"選取…",     // zh-tw
    L"선택…",     // ko
    L"Elegir…",   // es
    L"Choisir…",  // fr
    L"Wählen…",   // de
    L"Escolher…", // pt
    L"Выбрать…",  // ru
    // 164
    L"Only while not in use (@fade)",        // en
    L"使っていないときだけ (@fade)",         // ja
    L"仅在未使用时 (@fade)",                 // zh-cn
    L"僅在未使用時 (@fade)",                 // zh-tw
    L"사용하지 않을 때만 (@fade)",           // ko
    L"Solo mientras no se usa (@fade)",      // es
    L"Seulement hors utilisation (@fade)",   // fr
    L"Nur wenn nicht in Gebrauch (@fade)",   // de
    L"Só quando não está em uso (@fade)",    // pt
    L"Только когда не используется (@fade)", // ru
    // 165
    L"Save",        // en
    L"保存",        // ja
    L"保存",        // zh-cn
    L"儲存",        // zh-tw
    L"저장",        // ko
    L"Guardar",     // es
    L"Enregistrer", // fr
    L"Speichern",   // de
    L"Salvar",      // pt
    L"Сохранить",   // ru
    // 166
    L"Cancel",     // en
    L"キャンセル", // ja
    L"取消",       // zh-cn
    L"取消",       // zh-tw
    L"취소",       // ko
    L"Cancelar",   // es
    L"Annuler",    // fr
    L"Abbrechen",  // de
    L"Cancelar",   // pt
    L"Отмена",     // ru
    // 167
    L"Type a pattern, or pick a window.",                     // en
    L"パターンを入力するか、ウィンドウを選んでください。",    // ja
    L"请输入匹配模式，或选取一个窗口。",                      // zh-cn
    L"請輸入比對模式，或選取一個視窗。",                      // zh-tw
    L"패턴을 입력하거나 창을 선택하세요.",                    // ko
    L"Escriba un patrón o elija una ventana.",                // es
    L"Saisissez un motif ou choisissez une fenêtre.",         // fr
    L"Geben Sie ein Muster ein oder wählen Sie ein Fenster.", // de
    L"Digite um padrão ou escolha uma janela.",               // pt
    L"Введите шаблон или выберите окно.",                     // ru
    // 168
    L"This pattern is too long to be saved (at most 512 characters).",            // en
    L"パターンが長すぎて保存できません(512 文字まで)。",                          // ja
    L"匹配模式过长，无法保存（最多 512 个字符）。",                               // zh-cn
    L"比對模式過長，無法儲存（最多 512 個字元）。",                               // zh-tw
    L"패턴이 너무 길어 저장할 수 없습니다(최대 512자).",                          // ko
    L"El patrón es demasiado largo para guardarse (512 caracteres como máximo).", // es
    L"Ce motif est trop long pour être enregistré (512 caractères au plus).",     // fr
    L"Das Muster ist zu lang zum Speichern (höchstens 512 Zeichen).",             // de
    L"O padrão é longo demais para ser salvo (no máximo 512 caracteres).",        // pt
    L"Шаблон слишком длинный (не более 512 символов).",                           // ru
    // 169
    L"config.txt cannot hold this pattern as typed (a TAB, a line break, blanks at an end or a "
    L"lone @notop); it would be saved as {0}.", // en
    L"このパターンはそのままでは config.txt に書けません(TAB、改行、両端の空白、単独の "
    L"@notop)。保存すると {0} になります。", // ja
    L"config.txt 无法按原样保存此匹配模式（TAB、换行、两端的空白或单独的 @notop）；保存后将是 "
    L"{0}。", // zh-cn
    L"config.txt 無法按原樣儲存此比對模式（TAB、換行、兩端的空白或單獨的 @notop）；儲存後將是 "
    L"{0}。", // zh-tw
    L"이 패턴은 입력한 그대로 config.txt에 쓸 수 없습니다(TAB, 줄 바꿈, 양 끝의 공백, 단독 "
    L"@notop). 저장하면 {0}이(가) 됩니다.", // ko
    L"config.txt no puede guardar este patrón tal como está (un TAB, un salto de línea, espacios "
    L"en un extremo o un @notop suelto); se guardaría como {0}.", // es
    L"config.txt ne peut pas garder ce motif tel quel (une TAB, un saut de ligne, des blancs à un "
    L"bout ou un @notop isolé) ; il serait enregistré sous la forme {0}.", // fr
    L"config.txt kann dieses Muster nicht so halten (ein TAB, ein Zeilenumbruch, Leerzeichen an "
    L"einem Ende oder ein einzelnes @notop); gespeichert würde {0}.", // de
    L"O config.txt não guarda este padrão como foi digitado (um TAB, uma quebra de linha, espaços "
    L"numa ponta ou um @notop solto); seria salvo como {0}.", // pt
    L"config.txt не может хранить этот шаблон как есть (TAB, перевод строки, пробелы по краям или "
    L"отдельное @notop); он был бы сохранён как {0}.", // ru
    // 170
    L"This rule would not read back from config.txt as itself: {0}",         // en
    L"このルールは config.txt から同じルールとして読み戻せません: {0}",      // ja
    L"此规则从 config.txt 读回后将不再是同一规则：{0}",                      // zh-cn
    L"此規則從 config.txt 讀回後將不再是同一規則：{0}",                      // zh-tw
    L"이 규칙은 config.txt에서 같은 규칙으로 다시 읽히지 않습니다: {0}",     // ko
    L"Esta regla no se leería de config.txt como ella misma: {0}",           // es
    L"Cette règle ne se relirait pas telle quelle depuis config.txt : {0}",  // fr
    L"Diese Regel würde aus config.txt nicht als sie selbst gelesen: {0}",   // de
    L"Esta regra não seria lida de volta do config.txt como ela mesma: {0}", // pt
    L"Это правило не прочитается из config.txt как то же самое: {0}",        // ru
    // 171
    L"The program is a file name such as notepad.exe, without a folder, of at most 260 characters.", // en
    L"プログラムは notepad.exe のようなファイル名です(フォルダーなし、260 文字まで)。", // ja
    L"程序是 notepad.exe 这样的文件名（不含文件夹，最多 260 个字符）。",                // zh-cn
    L"程式是 notepad.exe 這樣的檔名（不含資料夾，最多 260 個字元）。",                  // zh-tw
    L"프로그램은 notepad.exe 같은 파일 이름입니다(폴더 없이 최대 260자).",              // ko
    L"El programa es un nombre de archivo como notepad.exe, sin carpeta, de 260 caracteres como "
    L"máximo.", // es
    L"Le programme est un nom de fichier comme notepad.exe, sans dossier, de 260 caractères au "
    L"plus.",                                                                               // fr
    L"Das Programm ist ein Dateiname wie notepad.exe, ohne Ordner, höchstens 260 Zeichen.", // de
    L"O programa é um nome de arquivo como notepad.exe, sem pasta, de no máximo 260 caracteres.", // pt
    L"Программа — это имя файла вроде notepad.exe, без папки, не длиннее 260 символов.", // ru
    // 172
    L"{0}: width and height are whole numbers from 0 to 8192, one of them above 0.", // en
    L"{0}: 幅と高さは 0〜8192 の整数で、どちらかは 0 より大きくします。",            // ja
    L"{0}：宽度和高度为 0 到 8192 的整数，至少一个大于 0。",                         // zh-cn
    L"{0}：寬度和高度為 0 到 8192 的整數，至少一個大於 0。",                         // zh-tw
    L"{0}: 너비와 높이는 0~8192의 정수이며 하나는 0보다 커야 합니다.",               // ko
    L"{0}: ancho y alto son números enteros de 0 a 8192, al menos uno mayor que 0.", // es
    L"{0} : largeur et hauteur sont des nombres entiers de 0 à 8192, l'un au moins au-dessus de 0.", // fr
    L"{0}: Breite und Höhe sind ganze Zahlen von 0 bis 8192, mindestens eine über 0.",  // de
    L"{0}: largura e altura são números inteiros de 0 a 8192, ao menos um acima de 0.", // pt
    L"{0}: ширина и высота — целые числа от 0 до 8192, хотя бы одно больше 0.",         // ru
    // 173
    L"{0}: coordinates are whole numbers from -1000000 to 1000000.",          // en
    L"{0}: 座標は -1000000〜1000000 の整数です。",                            // ja
    L"{0}：坐标为 -1000000 到 1000000 的整数。",                              // zh-cn
    L"{0}：座標為 -1000000 到 1000000 的整數。",                              // zh-tw
    L"{0}: 좌표는 -1000000~1000000의 정수입니다.",                            // ko
    L"{0}: las coordenadas son números enteros de -1000000 a 1000000.",       // es
    L"{0} : les coordonnées sont des nombres entiers de -1000000 à 1000000.", // fr
    L"{0}: Koordinaten sind ganze Zahlen von -1000000 bis 1000000.",          // de
    L"{0}: as coordenadas são números inteiros de -1000000 a 1000000.",       // pt
    L"{0}: координаты — целые числа от -1000000 до 1000000.",                 // ru
    // 174
    L"{0}: right must be greater than left, and bottom greater than top.",        // en
    L"{0}: 右は左より、下は上より大きくします。",                                 // ja
    L"{0}：右必须大于左，下必须大于上。",                                         // zh-cn
    L"{0}：右必須大於左，下必須大於上。",                                         // zh-tw
    L"{0}: 오른쪽은 왼쪽보다, 아래쪽은 위쪽보다 커야 합니다.",                    // ko
    L"{0}: la derecha debe ser mayor que la izquierda y abajo mayor que arriba.", // es
    L"{0} : la droite doit dépasser la gauche, et le bas le haut.",               // fr
    L"{0}: Rechts muss größer als links sein und unten größer als oben.",         // de
    L"{0}: a direita deve ser maior que a esquerda, e a base maior que o topo.",  // pt
    L"{0}: правый край должен быть больше левого, а нижний — больше верхнего.",   // ru
    // 175
    L"This rule was changed in config.txt meanwhile: Save changes only the fields you changed.", // en
    L"このルールは編集中に config.txt "
    L"で変更されました。保存すると、あなたが変えた項目だけが変わります。", // ja
    L"编辑期间此规则已在 config.txt 中被更改：保存时只更改您改动的项。",   // zh-cn
    L"編輯期間此規則已在 config.txt 中被變更：儲存時只變更您改動的項目。", // zh-tw
    L"편집하는 동안 config.txt에서 이 규칙이 바뀌었습니다. 저장하면 직접 바꾼 항목만 바뀝니다.", // ko
    L"Esta regla cambió en config.txt mientras tanto: Guardar cambia solo los campos que usted "
    L"cambió.", // es
    L"Cette règle a changé dans config.txt entre-temps : Enregistrer ne change que les champs que "
    L"vous avez modifiés.", // fr
    L"Diese Regel wurde inzwischen in config.txt geändert: Speichern ändert nur die Felder, die "
    L"Sie geändert haben.", // de
    L"Esta regra mudou no config.txt nesse meio-tempo: Salvar altera só os campos que você "
    L"alterou.", // pt
    L"Тем временем это правило изменилось в config.txt: «Сохранить» изменит только поля, которые "
    L"изменили вы.", // ru
    // 176
    L"This rule is no longer in config.txt: it can't be saved.",                       // en
    L"このルールはもう config.txt にありません。保存できません。",                     // ja
    L"此规则已不在 config.txt 中，无法保存。",                                         // zh-cn
    L"此規則已不在 config.txt 中，無法儲存。",                                         // zh-tw
    L"이 규칙은 더 이상 config.txt에 없어 저장할 수 없습니다.",                        // ko
    L"Esta regla ya no está en config.txt: no se puede guardar.",                      // es
    L"Cette règle n'est plus dans config.txt : impossible de l'enregistrer.",          // fr
    L"Diese Regel steht nicht mehr in config.txt: Sie kann nicht gespeichert werden.", // de
    L"Esta regra não está mais no config.txt: não pode ser salva.",                    // pt
    L"Этого правила больше нет в config.txt: сохранить его нельзя.",                   // ru
    // 177
    L"Could not save the change to config.txt.",                    // en
    L"変更を config.txt に保存できませんでした。",                  // ja
    L"无法将更改保存到 config.txt。",                               // zh-cn
    L"無法將變更儲存到 config.txt。",                               // zh-tw
    L"변경 내용을 config.txt에 저장하지 못했습니다.",               // ko
    L"No se pudo guardar el cambio en config.txt.",                 // es
    L"Impossible d'enregistrer la modification dans config.txt.",   // fr
    L"Die Änderung konnte nicht in config.txt gespeichert werden.", // de
    L"Não foi possível salvar a alteração no config.txt.",          // pt
    L"Не удалось сохранить изменение в config.txt.",                // ru
    // 178
    L"Folder: {0}",     // en
    L"フォルダー: {0}", // ja
    L"文件夹: {0}",     // zh-cn
    L"資料夾: {0}",     // zh-tw
    L"폴더: {0}",       // ko
    L"Carpeta: {0}",    // es
    L"Dossier : {0}",   // fr
    L"Ordner: {0}",     // de
    L"Pasta: {0}",      // pt
    L"Папка: {0}",      // ru
    // 179
    L"Portable folder: {0}",       // en
    L"ポータブル フォルダー: {0}", // ja
    L"便携文件夹: {0}",            // zh-cn
    L"可攜式資料夾: {0}",          // zh-tw
    L"휴대용 폴더: {0}",           // ko
    L"Carpeta portátil: {0}",      // es
    L"Dossier portable : {0}",     // fr
    L"Portabler Ordner: {0}",      // de
    L"Pasta portátil: {0}",        // pt
    L"Переносная папка: {0}",      // ru
    // 180
    L"Open folder",       // en
    L"フォルダーを開く",  // ja
    L"打开文件夹",        // zh-cn
    L"開啟資料夾",        // zh-tw
    L"폴더 열기",         // ko
    L"Abrir carpeta",     // es
    L"Ouvrir le dossier", // fr
    L"Ordner öffnen",     // de
    L"Abrir pasta",       // pt
    L"Открыть папку",     // ru
    // 181
    L"Open config.txt",    // en
    L"config.txt を開く",  // ja
    L"打开 config.txt",    // zh-cn
    L"開啟 config.txt",    // zh-tw
    L"config.txt 열기",    // ko
    L"Abrir config.txt",   // es
    L"Ouvrir config.txt",  // fr
    L"config.txt öffnen",  // de
    L"Abrir config.txt",   // pt
    L"Открыть config.txt", // ru
    // 182
    L"Could not open config.txt in an editor. Open it yourself: {0}",             // en
    L"config.txt をエディターで開けませんでした。手動で開いてください: {0}",      // ja
    L"无法用编辑器打开 config.txt。请手动打开: {0}",                              // zh-cn
    L"無法用編輯器開啟 config.txt。請手動開啟: {0}",                              // zh-tw
    L"편집기로 config.txt를 열 수 없습니다. 직접 여세요: {0}",                    // ko
    L"No se pudo abrir config.txt en un editor. Ábralo usted mismo: {0}",         // es
    L"Impossible d'ouvrir config.txt dans un éditeur. Ouvrez-le vous-même : {0}", // fr
    L"config.txt konnte in keinem Editor geöffnet werden. Öffnen Sie die Datei selbst: {0}", // de
    L"Não foi possível abrir o config.txt em um editor. Abra-o você mesmo: {0}",             // pt
    L"Не удалось открыть config.txt в редакторе. Откройте файл вручную: {0}",                // ru
    // 183
    L"Rule: {0}",    // en
    L"ルール: {0}",  // ja
    L"规则: {0}",    // zh-cn
    L"規則: {0}",    // zh-tw
    L"규칙: {0}",    // ko
    L"Regla: {0}",   // es
    L"Règle : {0}",  // fr
    L"Regel: {0}",   // de
    L"Regra: {0}",   // pt
    L"Правило: {0}", // ru
    // 184
    L"Click: remove registration from the rule {0}",    // en
    L"クリック: ルール {0} から解除",                   // ja
    L"点击：从规则 {0} 中解除注册",                     // zh-cn
    L"點擊：從規則 {0} 中解除",                         // zh-tw
    L"클릭: 규칙 {0}에서 해제",                         // ko
    L"Clic: quitar registro de la regla {0}",           // es
    L"Clic : désinscrire de la règle {0}",              // fr
    L"Klick: Registrierung aus der Regel {0} aufheben", // de
    L"Clique: remover registro da regra {0}",           // pt
    L"Щелчок: снять регистрацию из правила {0}",        // ru
    // 185
    L"config.txt is a link to a file that is missing. Tovalin runs without rules until the file is "
    L"back.", // en
    L"config.txt は存在しないファイルへのリンクです。ファイルが戻るまで Tovalin "
    L"はルールなしで動作します。",                                                        // ja
    L"config.txt 是指向不存在文件的链接。在该文件恢复之前，Tovalin 不使用任何规则运行。", // zh-cn
    L"config.txt 是指向不存在檔案的連結。在該檔案恢復之前，Tovalin 不使用任何規則執行。", // zh-tw
    L"config.txt가 없는 파일을 가리키는 링크입니다. 파일이 돌아올 때까지 Tovalin은 규칙 없이 "
    L"실행됩니다.", // ko
    L"config.txt es un vínculo a un archivo que no existe. Tovalin funciona sin reglas hasta que "
    L"vuelva.", // es
    L"config.txt est un lien vers un fichier absent. Tovalin fonctionne sans règles jusqu'à son "
    L"retour.", // fr
    L"config.txt ist eine Verknüpfung zu einer fehlenden Datei. Tovalin läuft ohne Regeln, bis sie "
    L"wieder da ist.", // de
    L"config.txt é um link para um arquivo que não existe. O Tovalin funciona sem regras até que "
    L"ele volte.", // pt
    L"config.txt — ссылка на отсутствующий файл. Tovalin работает без правил, пока файл не "
    L"вернётся.", // ru
    // 186
    L"config.txt is UTF-8 now; the file as it was is kept as config.txt.ansi.", // en
    L"config.txt は UTF-8 になりました。元のファイルは config.txt.ansi として残してあります。", // ja
    L"config.txt 现为 UTF-8；原文件已保留为 config.txt.ansi。",                         // zh-cn
    L"config.txt 現為 UTF-8；原檔案已保留為 config.txt.ansi。",                         // zh-tw
    L"config.txt가 이제 UTF-8입니다. 원래 파일은 config.txt.ansi로 보관되어 있습니다.", // ko
    L"config.txt está ahora en UTF-8; el archivo tal como era se conserva como config.txt.ansi.", // es
    L"config.txt est désormais en UTF-8 ; le fichier tel qu'il était est conservé sous "
    L"config.txt.ansi.", // fr
    L"config.txt ist jetzt UTF-8; die Datei, wie sie war, bleibt als config.txt.ansi erhalten.", // de
    L"config.txt está agora em UTF-8; o arquivo como era foi mantido como config.txt.ansi.", // pt
    L"config.txt теперь в UTF-8; файл в прежнем виде сохранён как config.txt.ansi.",         // ru
    // 187
    L"config.txt is open in {0}: reopen it there before you save, or this change is lost.", // en
    L"config.txt が {0} で開かれています: "
    L"保存する前にそこで開き直してください。そうしないとこの変更は失われます。", // ja
    L"config.txt 已在 {0} 中打开：保存前请在其中重新打开，否则此更改将丢失。",   // zh-cn
    L"config.txt 已在 {0} 中開啟：儲存前請在其中重新開啟，否則此變更將遺失。",   // zh-tw
    L"config.txt가 {0}에서 열려 있습니다. 저장하기 전에 그곳에서 다시 여세요. 그러지 않으면 이 "
    L"변경이 사라집니다.", // ko
    L"config.txt está abierto en {0}: vuelva a abrirlo allí antes de guardar, o este cambio se "
    L"perderá.", // es
    L"config.txt est ouvert dans {0} : rouvrez-le avant d'enregistrer, sinon cette modification "
    L"sera perdue.", // fr
    L"config.txt ist in {0} geöffnet: Öffnen Sie sie dort neu, bevor Sie speichern, sonst geht "
    L"diese Änderung verloren.", // de
    L"config.txt está aberto em {0}: reabra-o aí antes de guardar, ou esta alteração perde-se.", // pt
    L"config.txt открыт в {0}: откройте его там заново перед сохранением, иначе это изменение "
    L"пропадёт.", // ru
    // 188
    L"A save by another program removed: {0}. If you removed it on purpose, ignore this.",  // en
    L"別のプログラムの保存で削除されました: {0}。意図して削除した場合は無視してください。", // ja
    L"另一个程序的保存删除了：{0}。如果是您有意删除的，请忽略此消息。",                     // zh-cn
    L"另一個程式的儲存移除了：{0}。如果是您有意移除的，請忽略此訊息。",                     // zh-tw
    L"다른 프로그램의 저장으로 제거됨: {0}. 일부러 제거했다면 무시하세요.",                 // ko
    L"Un guardado de otro programa quitó: {0}. Si lo quitó a propósito, ignore este aviso.", // es
    L"Un enregistrement par un autre programme a supprimé : {0}. Si c'était voulu, ignorez ce "
    L"message.", // fr
    L"Das Speichern durch ein anderes Programm hat entfernt: {0}. Wenn das Absicht war, ignorieren "
    L"Sie dies.", // de
    L"Uma gravação de outro programa removeu: {0}. Se o removeu de propósito, ignore este aviso.", // pt
    L"Сохранение другой программой удалило: {0}. Если вы удалили это намеренно, не обращайте "
    L"внимания.", // ru
    // 189
    L"Keep window places",                   // en
    L"ウィンドウの位置を保持",               // ja
    L"保持窗口位置",                         // zh-cn
    L"保持視窗位置",                         // zh-tw
    L"창 위치 유지",                         // ko
    L"Mantener la posición de las ventanas", // es
    L"Conserver la place des fenêtres",      // fr
    L"Fensterpositionen beibehalten",        // de
    L"Manter a posição das janelas",         // pt
    L"Сохранять положение окон",             // ru
    // 190
    L"Could not save \"Keep window places\".",                           // en
    L"「ウィンドウの位置を保持」を保存できませんでした。",               // ja
    L"无法保存“保持窗口位置”。",                                         // zh-cn
    L"無法儲存「保持視窗位置」。",                                       // zh-tw
    L"'창 위치 유지'를 저장하지 못했습니다.",                            // ko
    L"No se pudo guardar «Mantener la posición de las ventanas».",       // es
    L"Impossible d'enregistrer « Conserver la place des fenêtres ».",    // fr
    L"„Fensterpositionen beibehalten“ konnte nicht gespeichert werden.", // de
    L"Não foi possível guardar \"Manter a posição das janelas\".",       // pt
    L"Не удалось сохранить «Сохранять положение окон».",                 // ru
    // 191
    L"places.txt could not be read and was set aside as places.broken.txt. Window places start "
    L"anew.", // en
    L"places.txt を読み込めなかったため、places.broken.txt "
    L"として退避しました。ウィンドウの位置は最初から記録し直します。",            // ja
    L"无法读取 places.txt，已将其另存为 places.broken.txt。窗口位置将重新记录。", // zh-cn
    L"無法讀取 places.txt，已將其另存為 places.broken.txt。視窗位置將重新記錄。", // zh-tw
    L"places.txt를 읽을 수 없어 places.broken.txt로 옮겨 두었습니다. 창 위치를 처음부터 다시 "
    L"기록합니다.", // ko
    L"No se pudo leer places.txt; se apartó como places.broken.txt. Las posiciones de las ventanas "
    L"empiezan de nuevo.", // es
    L"Impossible de lire places.txt ; il a été mis de côté sous le nom places.broken.txt. La place "
    L"des fenêtres repart de zéro.", // fr
    L"places.txt konnte nicht gelesen werden und wurde als places.broken.txt beiseitegelegt. Die "
    L"Fensterpositionen beginnen neu.", // de
    L"Não foi possível ler places.txt; ele foi guardado à parte como places.broken.txt. As "
    L"posições das janelas recomeçam do zero.", // pt
    L"Не удалось прочитать places.txt; файл отложен как places.broken.txt. Положение окон будет "
    L"записываться заново.", // ru
    // 192
    L"Register / unregister click-through",           // en
    L"クリック透過の登録と解除",                      // ja
    L"注册/解除点击穿透",                             // zh-cn
    L"註冊/解除點擊穿透",                             // zh-tw
    L"클릭 통과 등록·해제",                           // ko
    L"Registrar o quitar clic a través",              // es
    L"Enregistrer ou désinscrire le clic traversant", // fr
    L"Durchklicken registrieren/aufheben",            // de
    L"Registrar ou desregistrar clique através",      // pt
    L"Зарегистрировать или снять сквозной щелчок",    // ru
    // 193
    L"{0}\nCould not save click-through.",                 // en
    L"{0}\nのクリック透過を保存できませんでした。",        // ja
    L"{0}\n无法保存点击穿透。",                            // zh-cn
    L"{0}\n無法儲存點擊穿透。",                            // zh-tw
    L"{0}\n클릭 통과를 저장하지 못했습니다.",              // ko
    L"{0}\nNo se pudo guardar el clic a través.",          // es
    L"{0}\nImpossible d'enregistrer le clic traversant.",  // fr
    L"{0}\nDurchklicken konnte nicht gespeichert werden.", // de
    L"{0}\nNão foi possível guardar o clique através.",    // pt
    L"{0}\nНе удалось сохранить сквозной щелчок.",         // ru
    // 194
    L"Click-through",   // en
    L"クリック透過",    // ja
    L"点击穿透",        // zh-cn
    L"點擊穿透",        // zh-tw
    L"클릭 통과",       // ko
    L"Clic a través",   // es
    L"Clic traversant", // fr
    L"Durchklicken",    // de
    L"Clique através",  // pt
    L"Сквозной щелчок", // ru
    // 195
    L"Click-through paused",          // en
    L"クリック透過を一時停止中",      // ja
    L"点击穿透已暂停",                // zh-cn
    L"點擊穿透已暫停",                // zh-tw
    L"클릭 통과 일시 중지됨",         // ko
    L"Clic a través en pausa",        // es
    L"Clic traversant en pause",      // fr
    L"Durchklicken angehalten",       // de
    L"Clique através em pausa",       // pt
    L"Сквозной щелчок приостановлен", // ru
    // 196
    L"{0}\nregistered for click-through.",          // en
    L"{0}\nをクリック透過に登録しました。",         // ja
    L"{0}\n已注册点击穿透。",                       // zh-cn
    L"{0}\n已註冊點擊穿透。",                       // zh-tw
    L"{0}\n클릭 통과를 등록했습니다.",              // ko
    L"{0}\nRegistrada para el clic a través.",      // es
    L"{0}\nEnregistrée pour le clic traversant.",   // fr
    L"{0}\nFür Durchklicken registriert.",          // de
    L"{0}\nRegistrada para o clique através.",      // pt
    L"{0}\nЗарегистрировано для сквозного щелчка.", // ru
    // 197
    L"{0}\nno longer registered for click-through.",          // en
    L"{0}\nのクリック透過を解除しました。",                   // ja
    L"{0}\n已解除点击穿透。",                                 // zh-cn
    L"{0}\n已解除點擊穿透。",                                 // zh-tw
    L"{0}\n클릭 통과를 해제했습니다.",                        // ko
    L"{0}\nYa no está registrada para el clic a través.",     // es
    L"{0}\nN'est plus enregistrée pour le clic traversant.",  // fr
    L"{0}\nNicht mehr für Durchklicken registriert.",         // de
    L"{0}\nJá não está registrada para o clique através.",    // pt
    L"{0}\nБольше не зарегистрировано для сквозного щелчка.", // ru
    // 198
    L"Set an opacity below 100% first: clicks pass only through a window shown below full opacity", // en
    L"先に 100% 未満の不透明度を設定してください: クリックは不透明度 100% "
    L"未満で表示中のウィンドウだけを透過します",                                 // ja
    L"请先设置低于 100% 的不透明度：点击只会穿透以低于 100% 不透明度显示的窗口", // zh-cn
    L"請先設定低於 100% 的不透明度：點擊只會穿透以低於 100% 不透明度顯示的視窗", // zh-tw
    L"먼저 100% 미만의 불투명도를 지정하세요: 클릭은 불투명도 100% 미만으로 표시된 창만 통과합니다", // ko
    L"Establezca antes una opacidad inferior al 100\u00a0%: los clics solo atraviesan una ventana "
    L"mostrada por debajo de la opacidad total", // es
    L"Définissez d'abord une opacité inférieure à 100\u00a0% : les clics ne traversent qu'une "
    L"fenêtre affichée sous sa pleine opacité", // fr
    L"Zuerst eine Deckkraft unter 100\u00a0% festlegen: Klicks gehen nur durch ein Fenster, das "
    L"nicht voll deckend angezeigt wird", // de
    L"Defina antes uma opacidade abaixo de 100%: os cliques só atravessam uma janela mostrada "
    L"abaixo da opacidade total", // pt
    L"Сначала задайте непрозрачность ниже 100\u00a0%: щелчки проходят только сквозь окно, "
    L"показанное не полностью непрозрачным", // ru
    // 199
    L"{0}\nnot registered for click-through: set an opacity below 100% first.",               // en
    L"{0}\nはクリック透過に登録しませんでした。先に 100% 未満の不透明度を設定してください。", // ja
    L"{0}\n未注册点击穿透。请先设置低于 100% 的不透明度。",                           // zh-cn
    L"{0}\n未註冊點擊穿透。請先設定低於 100% 的不透明度。",                           // zh-tw
    L"{0}\n클릭 통과를 등록하지 않았습니다. 먼저 100% 미만의 불투명도를 지정하세요.", // ko
    L"{0}\nNo se registró para el clic a través: establezca antes una opacidad inferior al "
    L"100\u00a0%.", // es
    L"{0}\nNon enregistrée pour le clic traversant\u00a0: définissez d'abord une opacité "
    L"inférieure à 100\u00a0%.", // fr
    L"{0}\nNicht für Durchklicken registriert: zuerst eine Deckkraft unter 100\u00a0% festlegen.", // de
    L"{0}\nNão registrada para o clique através: defina antes uma opacidade abaixo de 100%.", // pt
    L"{0}\nНе зарегистрировано для сквозного щелчка: сначала задайте непрозрачность ниже "
    L"100\u00a0%.", // ru
};

} // namespace tovalin
