export const tourMoments = [];
